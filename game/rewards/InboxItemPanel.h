#pragma once
// InboxItemPanel: one message row of the phone panel's inbox tab: its text ("en"), reward
// icons and the collect button. Collecting shows the rewards in the reward overlay, then
// claims the message (Inbox::DoClaim) and tells the runner so that the badges follow. A
// claim the inbox could not store leaves the row collectable again.
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/rewards/Inbox.h"
#include "game/rewards/QuestRewardItem.h"

class MobilePanel;

class InboxItemPanel : public engine::Component {
public:
    engine::Ref<engine::ui::Label> infoTx;
    engine::Ref<QuestRewardItem> rewardTemplate;
    engine::Ref<engine::GameObject> bttCollect;
    engine::Ref<engine::GameObject> claimed;
    std::string tabKey;
    std::optional<Inbox::InboxItem> itemData;
    // Carried by the template, not used.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Slider> progress;
    engine::Ref<engine::ui::Label> progressTx;
    engine::Ref<MobilePanel> mobilePanel;

    void Setup(const Inbox::InboxItem& message, float spawnDelay, float spawnTime, const std::string& key);
    void ShowClaimedMark(bool anim);
    void OnClickClaim();  // the collect button
    void OnFinish();      // the overlay's end

    static void Describe(engine::ComponentType<InboxItemPanel>& type);

private:
    static void Finish(const std::string& uid, const engine::Ref<InboxItemPanel>& row);
};
