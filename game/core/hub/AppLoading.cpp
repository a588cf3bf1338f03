// The global loading overlay on the core object. Hiding plays the overlay's closing
// animation (its animator's bool "close"; twice as fast for the fast hide) and waits a
// short real-time delay, so that it holds under any time scale.
// Every hide schedules its own deactivation: a ShowLoading(true) inside the delay does
// not cancel it, so the overlay ends hidden.
#include "engine/anim/Animator.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreNetwork.h"

namespace {

constexpr double kCloseDelay = 0.11;
constexpr double kFastCloseDelay = 0.04;

void CloseLoader(float animationSpeed, double delay) {
    CoreNetwork* net = App::_net.Get();
    if (!net) return;
    engine::Animator* animator =
        net->canvasLoader ? net->canvasLoader->GetComponent<engine::Animator>() : nullptr;
    if (animator && animator->IsActiveAndEnabled()) {
        animator->SetSpeed(animationSpeed);
        animator->SetBool("close", true);
    }
    net->CloseLoaderAfter(delay);
}

}  // namespace

void App::ShowLoading(bool show) {
    if (!show) return CloseLoader(1, kCloseDelay);
    if (CoreNetwork* net = _net.Get(); net && net->canvasLoader) net->canvasLoader->SetActive(true);
}

void App::HideLoadingFast() {
    CloseLoader(2, kFastCloseDelay);
}

bool App::IsLoading() {
    const CoreNetwork* net = _net.Get();
    return net && net->canvasLoader && net->canvasLoader->ActiveInHierarchy();
}
