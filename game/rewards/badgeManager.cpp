#include "game/rewards/badgeManager.h"

#include <string>

#include "engine/templates/ComponentType.h"
#include "engine/ui/Label.h"

static const engine::ComponentRegistration<badgeManager> registration("badgeManager");

void badgeManager::Describe(engine::ComponentType<badgeManager>& type) {
    engine::DescribeEnum<BadgeType>({{"unknown", BadgeType::unknown},
                                     {"myMobile", BadgeType::myMobile},
                                     {"quest_daily", BadgeType::quest_daily},
                                     {"quest_general", BadgeType::quest_general},
                                     {"news", BadgeType::news},
                                     {"inbox", BadgeType::inbox}});
    type.Field("badge", &badgeManager::badge)
        .Field("root", &badgeManager::root)
        .Field("counterTx", &badgeManager::counterTx)
        .Field("currentValue", &badgeManager::currentValue);
}

int badgeManager::Get(BadgeType) {
    return 0;
}

void badgeManager::Refresh(bool) {
    const int count = Get(badge);
    currentValue = count > 0 ? count : 0;
    if (root) root->SetActive(currentValue > 0);
    if (counterTx) counterTx->text = std::to_string(currentValue);
}
