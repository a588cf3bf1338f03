#pragma once
// badgeManager: a counter badge of the home screen (footer tabs, the phone panel): its root
// shows while its count is above 0, with the count in its label.
// FIXME: the counts come with the quest screen and the inbox; until then every badge counts
// 0 and stays hidden, and a rising count's punch, sound and particles come with them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Label;
}

class badgeManager : public engine::Component {
public:
    enum class BadgeType {
        unknown = 0,
        myMobile = 1,
        quest_daily = 2,
        quest_general = 3,
        news = 4,
        inbox = 5,
    };

    BadgeType badge = BadgeType::unknown;
    engine::Ref<engine::GameObject> root;  // shown while the count is above 0
    engine::Ref<engine::ui::Label> counterTx;
    int currentValue = 0;  // the count shown

    static int Get(BadgeType type);
    void Refresh(bool doAnimation);

    static void Describe(engine::ComponentType<badgeManager>& type);
};
