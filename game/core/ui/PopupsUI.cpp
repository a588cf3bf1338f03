/*
 * Switches the popup layer's camera on and off by polling the popup manager each frame.
 */
#include "game/core/ui/PopupsUI.h"

#include "engine/templates/ComponentType.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupsUI> registration("PopupsUI");

void PopupsUI::Describe(engine::ComponentType<PopupsUI>& type) {
    type.Field("goPopupCamera", &PopupsUI::goPopupCamera);
}

void PopupsUI::CameraOnScene(bool on) {
    // Called every frame, so SetActive is reached only on a real change.
    if (goPopupCamera && goPopupCamera->ActiveSelf() != on) goPopupCamera->SetActive(on);
}

void PopupsUI::Awake() {
    CameraOnScene(false);
}

void PopupsUI::LateUpdate() {
    // Without a manager the camera is kept off.
    const PopupManager* manager = PopupManager::Instance();
    CameraOnScene(manager && (manager->IsShowingPopups() || manager->HasLiveToast()));
}
