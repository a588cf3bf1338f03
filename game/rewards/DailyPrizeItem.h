#pragma once
// DailyPrizeItem: one day of the daily-prize calendar: its title, one reward icon per
// prize (copies of the first icon, which stays hidden), and the marks of the day to claim
// and of the days claimed.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"
#include "game/core/save/GameItem.h"
#include "game/rewards/ItemPrefab.h"

class DailyPrizeItem : public engine::Component {
public:
    static constexpr float FewPrizesScale = 0.75f;  // under two prizes
    static constexpr float ManyPrizesScale = 0.65f;

    // Template fields.
    engine::Ref<engine::ui::Label> dayTx;
    std::vector<engine::Ref<ItemPrefab>> items;  // the first is the icon template
    engine::Ref<engine::GameObject> itemListRoot;
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::GameObject> claimed;

    void Setup(const std::string& title, const std::vector<GameItem>& prizes, bool isSelected,
               bool isClaimed);

    static void Describe(engine::ComponentType<DailyPrizeItem>& type);
};
