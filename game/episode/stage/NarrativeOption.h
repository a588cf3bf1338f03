#pragma once
// NarrativeOption: one option button of an option set (template "ui/OptionTemplate"). The
// episode canvas makes eight of them when an episode starts and fills one per option: its
// price and badge (Setup). Showing the text, the taps and the exit animations come with the
// presentation of choices.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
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

    int Price = 0;  // gems; 0 = free
    bool _isPurchasingTryOutfit = false;

    // A price of 0 or less hides the price and the frame; otherwise the badge of the
    // premium letter ("E", "C", "B", "A" in any case; the default badge for any other)
    // shows with the price.
    void Setup(int price, const std::string& premiumLetter, bool purchasingTryOutfit);
    bool IsPurchasingTryOutfit() const { return _isPurchasingTryOutfit; }

    static void Describe(engine::ComponentType<NarrativeOption>& type);
};
