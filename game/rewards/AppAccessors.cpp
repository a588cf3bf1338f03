// The hub's accessors of the rewards services, defined where their types are known.
#include "game/core/hub/App.h"
#include "game/rewards/DailyPrizes.h"
#include "game/rewards/Inbox.h"
#include "game/rewards/Quest.h"
#include "game/rewards/store/ShopConfig.h"

::DailyPrizes* App::DailyPrizes() {
    return _dailyPrizes.Get();
}
Quest* App::GetQuests() {
    return _quests.Get();
}
Inbox* App::GetInbox() {
    return _inbox.Get();
}
::ShopConfig* App::ShopConfig() {
    return _shopConfig.Get();
}
