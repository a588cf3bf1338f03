#pragma once
// SpecialOffer: the packs sold for a limited time through their own button and popup, a
// table in the store catalogue's form (the remote value "specialOffer"). One offer is
// selected at a time and the choice survives restarts in the preferences:
//   "TAVO2_SpecialOffers_Current"     name of the selected offer
//   "TAVO2_SpecialOffer_End"          end of its run, for an offer with a duration
//   "TAVO2_SpecialOffers_Selected"    names of every offer ever selected (never removed)
//   "TAVO2_SpecialOffers_Purchased"   names of the offers bought through the offer popup
//   "TAVO2_SpecialOffers_Popup_Seen"  the offer whose popup was shown last
// Name lists are joined by "," and tested by substring. Each offer is selected at most
// once per installation, only inside its window, not bought, and when its condition holds.
// Static, process-wide, main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/rewards/store/ShopConfig.h"

class SpecialOffer {
public:
    SpecialOffer() = delete;

    static constexpr const char* CURRENT_KEY = "TAVO2_SpecialOffers_Current";
    static constexpr const char* END_KEY = "TAVO2_SpecialOffer_End";
    static constexpr const char* SELECTED_KEY = "TAVO2_SpecialOffers_Selected";
    static constexpr const char* PURCHASED_KEY = "TAVO2_SpecialOffers_Purchased";
    static constexpr const char* POPUP_SEEN_KEY = "TAVO2_SpecialOffers_Popup_Seen";

    static inline std::optional<ShopConfig::ItemTable> offers;  // none while no table arrived
    static inline ShopConfig::ItemRef selected;                 // none: no offer selected

    // Takes a "specialOffer" value: an empty or unparsable text changes nothing.
    static void LoadJson(const std::string& json);
    static void LoadSelected();  // restores the remembered selection
    // An offer is selected and valid, selecting the next one when needed.
    static bool IsActive();
    static bool IsValid(const ShopConfig::ItemRef& offer);
    static void SelectOffer();
    static void CleanSelected();
    static bool AlreadyPurchased(std::string_view name);
    static bool AlreadySelected(std::string_view name);
    static bool ContainsName(std::string_view name);
    // The first offer in table order whose key is the id; none without a table.
    static ShopConfig::ItemRef Find(std::string_view id);

    // Where an offer's countdown ends: its stored run for an offer with a duration, else its end.
    static std::int64_t EndTime(const ShopConfig::ShopConfigItem& offer);
    static bool HasCountdown(const ShopConfig::ShopConfigItem& offer) {
        return offer.duration != 0 || offer.end != 0;
    }
    static void AppendName(const char* key, const std::string& name);

private:
    static bool InRun(const ShopConfig::ShopConfigItem& offer, std::int64_t now);
};
