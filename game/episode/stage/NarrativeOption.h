#pragma once
// NarrativeOption: one option button of an option set (template "ui/OptionTemplate"). The
// episode canvas makes eight of them when an episode starts and fills one per option: its
// price and badge (Setup), the runtime's option and select callback (SetupCallback), the
// text (SetText: "tag: text" shows the text and keeps the tag for the player's expression)
// and what a tap does (SetClickable). After a choice every shown button plays its exit
// animation: the animator trigger "Select" on the chosen one, "Discard" on the others.
#include <functional>
#include <string>

#include "dialogue/runtime/Presenter.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class NarrativeOption : public engine::Component {
public:
    engine::Ref<engine::ui::Label> Text;
    engine::Ref<engine::GameObject> _gemGroup;  // gem icon and price
    engine::Ref<engine::GameObject> _premium;   // premium frame
    engine::Ref<engine::GameObject> _premiumCheap;
    engine::Ref<engine::GameObject> _premiumDefault;
    engine::Ref<engine::GameObject> _premiumExpensive;
    engine::Ref<engine::GameObject> _premiumExpensivePlus;
    engine::Ref<engine::GameObject> _premiumExpensivest;
    engine::Ref<engine::ui::Label> _price;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<engine::Animator> _animator;  // the exit animations

    std::string PlayerTag = "PLAYER";  // the header of the shown text
    std::string RawText;               // the trimmed text given to SetText
    int Price = 0;                     // gems; 0 = free
    bool _isPurchasingTryOutfit = false;
    dialogue::OptionSelect cb_selectOption;
    dialogue::Option cb_optionString;

    // A price of 0 or less hides the price and the frame; otherwise the badge of the
    // premium letter ("E", "C", "B", "A" in any case; the default badge for any other)
    // shows with the price.
    void Setup(int price, const std::string& premiumLetter, bool purchasingTryOutfit);
    void SetupCallback(dialogue::OptionSelect select, dialogue::Option option);
    // "tag: text" shows " text" (the piece after the first ":", untrimmed) with the tag;
    // a text without ":" shows whole with the tag "PLAYER".
    void SetText(const std::string& value);
    void SetClickable(std::function<void()> action);  // replaces earlier actions
    void DisableClickable();
    void PlayExitAnim(bool selected);  // only while the button is shown
    bool IsPurchasingTryOutfit() const { return _isPurchasingTryOutfit; }

    static void Describe(engine::ComponentType<NarrativeOption>& type);
};
