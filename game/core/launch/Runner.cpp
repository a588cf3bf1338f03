/*
 * Supplies the default behaviour of a scene controller. Creation makes it the hub's active runner,
 * and the first frame makes sure that a popup layer exists. Clicks and events answer whether they
 * were handled, and the base handles "showStore" alone. The other hooks do nothing, so a derived
 * runner overrides just those it needs.
 */
#include "game/core/launch/Runner.h"

#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "game/core/ports/Port.h"
#include "game/core/ports/StoreFront.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/widgets/IconsResources.h"

void Runner::Describe(engine::ComponentType<Runner>& type) {
    type.Field("id", &Runner::id).Field("iconResources", &Runner::iconResources);
}

void Runner::Awake() {
    App::SetRunner(this);
}

void Runner::Start() {
    // A popup layer that already exists is kept.
    if (!PopupManager::Instance()) PopupManager::Initialize();
}

bool Runner::OnClick(const CoreEvent&) {
    return false;
}

bool Runner::OnEvent(const CoreEvent& event) {
    if (event.eventName != "showStore") return false;
    Port<StoreFront>::Get().Open(nullptr);
    return true;
}

void Runner::OnNetworkResponse(const NetworkResponse&) {}

void Runner::FTUE_SendEvent(const std::string&, const std::string&) {}

void Runner::OnFinishDownload(DownloadManager::Error) {}

void Runner::OnNeedsDownload(int) {}

void Runner::OnCompletedLoadPackage(const std::string&) {}

bool Runner::IsPackageNeededNow(const std::string&) {
    return false;
}
