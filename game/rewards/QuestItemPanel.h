#pragma once
// QuestItemPanel: one quest row of the phone panel: icon, title, progress bar, reward icons
// and the collect button (the in-progress button while the tier is not reached). A hidden
// global quest shows its covered face until it can be claimed. Collecting shows the
// rewards in the reward overlay, then credits them, claims the tier and saves; the row
// keeps its claimed stamp until the tab is built again.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/rewards/Quest.h"
#include "game/rewards/QuestRewardItem.h"

class MobilePanel;

class QuestItemPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Label> infoTx;
    engine::Ref<engine::ui::Label> hiddenTx;
    engine::Ref<QuestRewardItem> rewardTemplate;
    engine::Ref<engine::ui::Slider> progress;
    engine::Ref<engine::ui::Label> progressTx;
    engine::Ref<engine::GameObject> bttCollect;
    engine::Ref<engine::GameObject> bttInProgress;
    engine::Ref<engine::GameObject> claimed;
    engine::Ref<MobilePanel> mobilePanel;
    std::string tabKey;
    engine::Ref<engine::GameObject> showPanel;
    engine::Ref<engine::GameObject> hiddenPanel;
    std::optional<Quest::QuestStatusInfo> itemData;

    void Setup(const Quest::QuestStatusInfo& status, float spawnDelay, float spawnTime,
               const std::string& key);
    void UpdateProgress(const Quest::QuestStatusInfo& newStatus);
    void ShowClaimedMark(bool anim);
    void OnClickClaim();  // the collect button
    void ShowInfo();      // the info button

    // The reward's source tag: "REWARDQUEST_" + category + tier, or "REWARDDAILY_" + category.
    static std::string RewardTag(const Quest::QuestStatusInfo& status);

    static void Describe(engine::ComponentType<QuestItemPanel>& type);

private:
    void ShowProgress();
    static void Credit(const Quest::QuestStatusInfo& status, const engine::Ref<MobilePanel>& panel,
                       const std::string& key);
};
