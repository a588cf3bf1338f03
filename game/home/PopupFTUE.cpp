/*
 * Creates a tip's bubble, fills and places it, and counts the tip once it closes. Show wraps the
 * caller's callback in onClose, and a button click hands that wrapper to the popup manager.
 */
#include "game/home/PopupFTUE.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Label.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupManager.h"
#include "game/home/FTUE.h"

static const engine::ComponentRegistration<PopupFTUE> registration("PopupFTUE");

void PopupFTUE::Describe(engine::ComponentType<PopupFTUE>& type) {
    type.Inherit<Popup>()
        .Field("body", &PopupFTUE::body)
        .Field("panel", &PopupFTUE::panel)
        .Field("positions", &PopupFTUE::positions);
}

PopupFTUE* PopupFTUE::Show(int step, std::function<void()> onClose) {
    if (step == 0) {
        FTUE::ClearSteps();
        return nullptr;
    }
    auto* popup = PopupManager::Create<PopupFTUE>("PopupFTUE");
    if (!popup) return nullptr;
    // Steps below 10 get a leading zero: 3 gives "FTUE_Step_03" and 12 gives "FTUE_Step_12".
    SetText(popup->body, App::T((step < 10 ? "FTUE_Step_0" : "FTUE_Step_") + std::to_string(step)));
    const size_t slot = static_cast<size_t>(step - 1);
    // Without a slot for the step the bubble stays where the template has it.
    if (popup->panel && step > 0 && slot < popup->positions.size() && popup->positions[slot]) {
        const engine::RectTransform& from = popup->positions[slot]->Rect();
        engine::RectTransform& bubble = popup->panel->Rect();
        // Anchors and pivot are copied too, since anchoredPosition is measured from them.
        bubble.anchorMin = from.anchorMin;
        bubble.anchorMax = from.anchorMax;
        bubble.pivot = from.pivot;
        bubble.anchoredPosition = from.anchoredPosition;
    }
    popup->onClose = [callback = std::move(onClose), step] {
        // The callback runs before the tip is counted.
        if (callback) callback();
        FTUE::AddStep(step);
    };
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupFTUE::OnPopupPanelButtonClick(const std::string&, PopupButton*) {
    PopupManager::Instance()->Done(this, onClose);
}
