#pragma once
// PopupBackground: the popup layer's dimming backdrop, a full-screen graphic that takes
// taps, with a clip player holding "PopupBGIn" (its fade). PopupManager keeps it just
// beneath the front popup, so it dims and blocks everything below; a tap on it asks the
// manager to close the front popup.
#include "engine/core/Component.h"
#include "engine/templates/Describe.h"
#include "engine/ui/PointerHandlers.h"

class PopupBackground : public engine::Component, public engine::ui::PointerClickHandler {
public:
    static constexpr std::string_view FadeClip = "PopupBGIn";

    void OnPointerClick(const engine::ui::PointerEvent& event) override;

    static void Describe(engine::ComponentType<PopupBackground>& type);
};
