#include "game/episode/stage/NarrativeOption.h"

#include "engine/templates/ComponentType.h"
#include "game/core/TextCase.h"
#include "game/core/Util.h"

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
        .Field("_price", &NarrativeOption::_price);
}

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void NarrativeOption::Setup(int price, const std::string& premiumLetter, bool purchasingTryOutfit) {
    Price = price;
    _isPurchasingTryOutfit = purchasingTryOutfit;
    if (price <= 0) {
        SetActive(_gemGroup, false);
        SetActive(_premium, false);
        return;
    }
    const std::string letter = textcase::Upper(premiumLetter);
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
