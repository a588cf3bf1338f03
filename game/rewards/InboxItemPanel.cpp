/*
 * Fills a row from a copy of the message and carries a claim through to its end. A tap marks the
 * row as collected at once and opens the reward overlay; when that ends, the static Finish claims
 * by uid and touches the row only if it still exists. A refused claim puts the button back.
 */
#include "game/rewards/InboxItemPanel.h"

#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "game/core/hub/App.h"
#include "game/rewards/MobilePanel.h"
#include "game/rewards/RewardClaim.h"

static const engine::ComponentRegistration<InboxItemPanel> registration("InboxItemPanel");

void InboxItemPanel::Describe(engine::ComponentType<InboxItemPanel>& type) {
    type.Field("infoTx", &InboxItemPanel::infoTx)
        .Field("rewardTemplate", &InboxItemPanel::rewardTemplate)
        .Field("bttCollect", &InboxItemPanel::bttCollect)
        .Field("claimed", &InboxItemPanel::claimed)
        .Field("icon", &InboxItemPanel::icon)
        .Field("progress", &InboxItemPanel::progress)
        .Field("progressTx", &InboxItemPanel::progressTx)
        .Field("mobilePanel", &InboxItemPanel::mobilePanel)
        .Method("OnClickClaim", &InboxItemPanel::OnClickClaim);
}

// Reward icons are added beside the template and none are removed, so a second call on the same
// row would show them twice.
void InboxItemPanel::Setup(const Inbox::InboxItem& message, float spawnDelay, float spawnTime,
                           const std::string& key) {
    tabKey = key;
    itemData = message;
    if (rewardTemplate) rewardTemplate->Owner().SetActive(false);
    // Two messages created in the same second get the same object name; a claim goes by uid
    // instead.
    Owner().SetName("inbox_" + std::to_string(message.creationTS));
    Owner().SetActive(true);
    if (claimed) claimed->SetActive(false);
    const auto en = message.text.find("en");
    if (infoTx) infoTx->SetText(en != message.text.end() ? en->second : App::T("inboxItem"));
    // Starts at zero size so that the row stays invisible until the delayed tween grows it.
    Owner().Rect().localScale = {0, 0, 1};
    engine::tween::Scale(Owner(), 1.0f, spawnTime).SetDelay(spawnDelay);
    if (bttCollect) bttCollect->SetActive(true);
    if (rewardTemplate) {
        for (const GameItem& reward : message.rewards) {
            auto* item = engine::Instantiate(*rewardTemplate, rewardTemplate->Owner().Parent());
            item->Owner().SetActive(true);
            item->Setup(reward);
        }
    }
}

// The button goes first, which leaves nothing to tap a second time while the overlay is up. The
// argument is not read: the punch plays either way.
void InboxItemPanel::ShowClaimedMark(bool) {
    if (bttCollect) bttCollect->SetActive(false);
    if (!claimed) return;
    claimed->SetActive(true);
    engine::tween::PunchScale(*claimed, {1.5f, 1.5f, 1.5f}, 0.25f, 10, 1)
        .SetEase(engine::tween::Ease::InQuad);
}

void InboxItemPanel::OnClickClaim() {
    if (!itemData) return;
    ShowClaimedMark(true);
    // The claim must not depend on the row: a rebuilt tab destroys it.
    RewardClaim::Show(
        itemData->rewards,
        [uid = itemData->uid, row = engine::Ref<InboxItemPanel>(this)] { Finish(uid, row); }, 0, true, 0);
}

void InboxItemPanel::OnFinish() {
    if (itemData) Finish(itemData->uid, this);
}

void InboxItemPanel::Finish(const std::string& uid, const engine::Ref<InboxItemPanel>& row) {
    Inbox* inbox = App::GetInbox();
    if (!inbox) return;
    // True also covers a uid the inbox no longer holds, so the events below go out then too.
    if (!inbox->DoClaim(uid)) {
        if (row && row->claimed) row->claimed->SetActive(false);
        if (row && row->bttCollect) row->bttCollect->SetActive(true);
        return;
    }
    if (Runner* runner = App::GetRunner()) {
        runner->OnEvent(CoreEvent("updateBadges", "none", nullptr));
        runner->OnEvent(CoreEvent("inboxClaimed", uid, nullptr));
    }
}
