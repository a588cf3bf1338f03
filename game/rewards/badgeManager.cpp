/*
 * Shows a count as a badge and celebrates when the number grows. Refresh gets the count for the
 * badge's type from Get, shows or hides the root, stores the count and writes the text. The stored
 * count is what the next Refresh compares with, so Celebrate follows only a rise.
 */
#include "game/rewards/badgeManager.h"

#include <string>

#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Label.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/hub/App.h"
#include "game/rewards/Inbox.h"
#include "game/rewards/Quest.h"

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
        .Field("currentValue", &badgeManager::currentValue)
        .Field("particleTemplate", &badgeManager::particleTemplate);
}

int badgeManager::Get(BadgeType type) {
    switch (type) {
        case BadgeType::myMobile:
            // The sum of four other types; none of them leads back here, so the recursion is one
            // level deep.
            return Get(BadgeType::quest_daily) + Get(BadgeType::quest_general) + Get(BadgeType::news) +
                   Get(BadgeType::inbox);
        case BadgeType::quest_daily:
            return Quest::GetGroupStatusList(Quest::Group::daily).numClaimable;
        case BadgeType::quest_general:
            return Quest::GetGroupStatusList(Quest::Group::global).numClaimable;
        case BadgeType::inbox: {
            const Inbox* inbox = App::GetInbox();
            return inbox ? static_cast<int>(inbox->GetData().size()) : 0;
        }
        case BadgeType::news:
        case BadgeType::unknown:
            return 0;
    }
    return 0;
}

void badgeManager::OnEnable() {
    // The template itself stays hidden; Celebrate switches on a copy of it.
    if (particleTemplate) particleTemplate->SetActive(false);
    // Enabling shows the current count without celebrating it.
    Refresh(false);
}

void badgeManager::Refresh(bool doAnimation) {
    const int previous = currentValue;
    const int count = Get(badge);
    if (count <= 0) {
        if (root) root->SetActive(false);
        // Back to 0, so the next rise is measured from nothing: counts of 3, 0 and 1 can celebrate
        // the 1.
        currentValue = 0;
    } else {
        if (root) root->SetActive(true);
        currentValue = count;
        // Going from 2 to 3 celebrates if doAnimation is set; 3 to 3 or 3 to 1 does not.
        if (count > previous && doAnimation) Invoke([this] { Celebrate(); }, 0.1);
    }
    if (counterTx) counterTx->text = std::to_string(currentValue);
}

void badgeManager::Celebrate() {
    engine::tween::PunchScale(Owner(), {0.5f, 0.5f, 0.5f}, 1, 4, 0);
    AudioManager::Play("quest_done");
    if (particleTemplate) {
        engine::GameObject* burst = engine::Instantiate(*particleTemplate, &Owner());
        burst->SetActive(true);
    }
}
