#pragma once
// PopupFTUE: the bubble of one first-time tip (template "Popups/PopupFTUE"): the tip's text
// T("FTUE_Step_0n") in a bubble placed at the template's position slot of that tip. Any
// button, the backdrop and the back key close it; then the caller's callback runs and the
// tip counts as shown (FTUE::AddStep). A tip open when the game ends does not count.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ui/Popup.h"

namespace engine::ui {
class Label;
}

class PopupFTUE : public Popup {
public:
    engine::Ref<engine::ui::Label> body;
    engine::Ref<engine::GameObject> panel;                   // the bubble
    std::vector<engine::Ref<engine::GameObject>> positions;  // tip n's place: entry n - 1
    std::function<void()> onClose;

    // Tip 0 resets the counter in memory (FTUE::ClearSteps) and shows nothing; callers
    // check that a tip is due before asking for it. None when it cannot be shown.
    static PopupFTUE* Show(int step, std::function<void()> onClose);

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupFTUE>& type);
};
