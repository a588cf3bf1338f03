#pragma once
// badgeManager: a red counter badge of the home screen (footer tabs, the phone panel): its
// root shows while its count is above 0, with the count in its label. A count that rises
// on a refresh with animation punches the badge, plays "quest_done" and lets the optional
// particle effect burst once. Counting the daily quests computes the daily group, which may
// open or schedule the next set.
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
        myMobile = 1,  // the three below together
        quest_daily = 2,
        quest_general = 3,
        news = 4,
        inbox = 5,
    };

    BadgeType badge = BadgeType::unknown;
    engine::Ref<engine::GameObject> root;  // shown while the count is above 0
    engine::Ref<engine::ui::Label> counterTx;
    int currentValue = 0;                              // the count shown
    engine::Ref<engine::GameObject> particleTemplate;  // optional burst of a rising count

    static int Get(BadgeType type);
    void Refresh(bool doAnimation);

    static void Describe(engine::ComponentType<badgeManager>& type);

protected:
    void OnEnable() override;  // hides the particle template, refreshes without animation

private:
    void Celebrate();
};
