/*
 * Fills one option button, each setter overwriting what an earlier option left in its part, so the
 * same button can serve option after option. Setup, SetupCallback and SetText touch separate
 * fields and can run in any order. Widgets that are not bound are skipped, while the price, tag,
 * raw text and callback values are stored regardless. The stored callback is not invoked here: a
 * tap runs whatever action SetClickable subscribed.
 */
#include "game/episode/stage/NarrativeOption.h"

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"

static const engine::ComponentRegistration<NarrativeOption> registration("NarrativeOption");

void NarrativeOption::Describe(engine::ComponentType<NarrativeOption>& type) {
    type.Field("Text", &NarrativeOption::Text)
        .Field("_gemGroup", &NarrativeOption::_gemGroup)
        .Field("_premium", &NarrativeOption::_premium)
        .Field("_premiumCheap", &NarrativeOption::_premiumCheap)
        .Field("_premiumDefault", &NarrativeOption::_premiumDefault)
        .Field("_premiumExpensive", &NarrativeOption::_premiumExpensive)
        .Field("_premiumExpensivePlus", &NarrativeOption::_premiumExpensivePlus)
        .Field("_premiumExpensivest", &NarrativeOption::_premiumExpensivest)
        .Field("_price", &NarrativeOption::_price)
        .Field("_button", &NarrativeOption::_button)
        .Field("_animator", &NarrativeOption::_animator);
}

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void NarrativeOption::Setup(int price, const std::string& premiumLetter, bool purchasingTryOutfit) {
    Price = price;
    _isPurchasingTryOutfit = purchasingTryOutfit;
    // The badges and the price label keep their last values here; the next call with a positive
    // price sets all of them again.
    if (price <= 0) {
        SetActive(_gemGroup, false);
        SetActive(_premium, false);
        return;
    }
    const std::string letter = textcase::Upper(premiumLetter);
    // Exactly one of the five badges ends up active: "b" becomes "B" and lights
    // _premiumExpensivePlus, while "D" matches no letter and lights _premiumDefault.
    const bool known = letter == "E" || letter == "C" || letter == "B" || letter == "A";
    SetActive(_premiumCheap, letter == "E");
    SetActive(_premiumExpensive, letter == "C");
    SetActive(_premiumExpensivePlus, letter == "B");
    SetActive(_premiumExpensivest, letter == "A");
    SetActive(_premiumDefault, !known);
    SetActive(_premium, true);
    SetActive(_gemGroup, true);
    if (_price) _price->SetText(Core::Util::NumberToString(price, false));
}

void NarrativeOption::SetupCallback(dialogue::OptionSelect select, dialogue::Option option) {
    cb_selectOption = std::move(select);
    cb_optionString = std::move(option);
}

void NarrativeOption::SetText(const std::string& value) {
    RawText = std::string(Core::Util::Trim(value));
    std::string shown = RawText;
    PlayerTag = "PLAYER";
    if (const size_t colon = RawText.find(':'); colon != std::string::npos) {
        PlayerTag = RawText.substr(0, colon);
        // A second colon ends the shown piece. For "shy: Yes: no" colon is 3 and next is 8, so 8 -
        // 3 - 1 = 4 characters are taken, " Yes", and the tag is "shy". The rest stays only in
        // RawText.
        const size_t next = RawText.find(':', colon + 1);
        shown = RawText.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1);
    }
    if (Text) Text->SetText(shown);
}

void NarrativeOption::SetClickable(std::function<void()> action) {
    if (!_button) return;
    _button->interactable = true;
    // Without this, a reused button would also run the action of the option it showed before.
    _button->onClick.Clear();
    _button->onClick.Subscribe(std::move(action));
}

void NarrativeOption::DisableClickable() {
    if (!_button) return;
    _button->interactable = false;
    _button->onClick.Clear();
}

void NarrativeOption::PlayExitAnim(bool selected) {
    if (!Owner().ActiveInHierarchy() || !_animator) return;
    _animator->SetTrigger(selected ? "Select" : "Discard");
}
