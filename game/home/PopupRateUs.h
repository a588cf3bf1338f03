#pragma once
// PopupRateUs: the rate-the-game prompt: "yes" to rate, "no" twice (the second panel asks
// again), "feedback" to the support desk's conversation; anything else closes it and
// counts one more showing. The prompt is dormant: ShouldBeShown answers false, so the
// way home from an episode (RunnerLibrary::Open) never shows it.
//   if (PopupRateUs::ShouldBeShown()) PopupRateUs::Show({});
//
// FIXME: the platform has no in-app review service yet, so "yes" never gets a review
// ticket; it only records the prompt as seen and closes.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/core/ui/Popup.h"

namespace engine {
namespace ui {
class CanvasGroup;
}
}  // namespace engine

class PopupRateUs : public Popup {
public:
    static constexpr std::string_view TemplatePath = "PopupRateUs";  // under "Popups/"

    // Template fields.
    engine::Ref<engine::ui::CanvasGroup> subpanel1, subpanel2;

    std::function<void()> onHide;
    bool rating = false;  // a rating is under way: buttons ignored
    bool firstNo = true;

    static bool ShouldBeShown() { return false; }
    // The popup shown, or none when it cannot be created.
    static PopupRateUs* Show(std::function<void()> onHide);

    void Initialize();
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupRateUs>& type);

private:
    void Close();
    void AskAgain();
};
