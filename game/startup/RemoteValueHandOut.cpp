// Each remote-configuration key's owner. The backend hands the keys over in its order and
// decides which texts are passed; each owner parses its own.
#include <string_view>

#include "game/avatars/ClosetConfig.h"
#include "game/core/config/ABTests.h"
#include "game/core/config/Config.h"
#include "game/core/config/InitialValues.h"
#include "game/core/hub/App.h"
#include "game/home/Banners.h"
#include "game/online/FirebaseManager.h"
#include "game/rewards/DailyPrizes.h"
#include "game/rewards/HomeRewardedAd.h"
#include "game/rewards/SeasonalGift.h"
#include "game/rewards/store/ShopConfig.h"
#include "game/rewards/store/SpecialOffer.h"
#include "game/startup/Wiring.h"

// Compares the key with the known ones in turn and passes the text on, unparsed, to the owner of
// the one that matches. A key that matches none is ignored without a report, so a new remote key
// has no effect until it gets a branch here.
void RemoteValueHandOut::Load(std::string_view key, const std::string& text) {
    if (key == FirebaseManager::KEY_CONFIG) {
        Config::UpdateConfigRemote(text);
    } else if (key == FirebaseManager::KEY_SHOP) {
        // The shop is an object reached through App and may be null. The text is then dropped, not
        // kept for later, so the shop must exist before its key is handed over.
        if (::ShopConfig* shop = App::ShopConfig()) shop->LoadFromJSON(text, true);
    } else if (key == FirebaseManager::KEY_SPECIALOFFER) {
        SpecialOffer::LoadJson(text);
    } else if (key == FirebaseManager::KEY_SEASONALGIFT) {
        SeasonalGift::LoadJson(text);
    } else if (key == FirebaseManager::KEY_INITIAL_VALUES) {
        InitialValues::LoadJson(text);
    } else if (key == FirebaseManager::KEY_CLOSET) {
        ClosetConfig::LoadJson(text);
    } else if (key == FirebaseManager::KEY_DAILY_PRIZES) {
        // As with the shop, a text that comes while there is no DailyPrizes object is lost.
        if (::DailyPrizes* prizes = App::DailyPrizes()) prizes->LoadRemote(text);
    } else if (key == FirebaseManager::KEY_HOME_REWARDED_AD) {
        HomeRewardedAd::LoadRemote(text);
    } else if (key == FirebaseManager::KEY_BANNERS) {
        Banners::LoadRemote(text);
    } else if (key == FirebaseManager::KEY_AB_S5_UNLOCK_ALL_CLOSET) {
        ABTests::LoadTestS5UnlockAllCloset(text);
    } else if (key == FirebaseManager::KEY_AB_NARRATIVE) {
        ABTests::LoadTestNarrative(text);
    }
}
