// The global loading overlay on the core object. Hiding waits a short real-time delay
// (so it holds under any time scale) while the overlay plays its closing animation.
// Every hide schedules its own deactivation: a ShowLoading(true) inside the delay does
// not cancel it, so the overlay ends hidden.
#include "game/core/App.h"
#include "game/core/CoreNetwork.h"

namespace {

constexpr double kCloseDelay = 0.11;
constexpr double kFastCloseDelay = 0.04;

void CloseLoader(double delay) {
    CoreNetwork* net = App::_net.Get();
    if (!net) return;
    net->CloseLoaderAfter(delay);
}

}  // namespace

void App::ShowLoading(bool show) {
    if (!show) return CloseLoader(kCloseDelay);
    if (CoreNetwork* net = _net.Get(); net && net->canvasLoader) net->canvasLoader->SetActive(true);
}

void App::HideLoadingFast() {
    CloseLoader(kFastCloseDelay);
}

bool App::IsLoading() {
    const CoreNetwork* net = _net.Get();
    return net && net->canvasLoader && net->canvasLoader->ActiveInHierarchy();
}
