/*
 * Shows one quest as a row and lets the player claim it. Setup fills the row from a status
 * snapshot kept in itemData, and UpdateProgress swaps that snapshot and redraws only the bar and
 * buttons. A claim marks the row at once, reveals the rewards and then runs Credit, which works
 * from copies and does not touch the row. Credit gives the items, records the claim through Quest
 * and has the panel clean the tab when the whole group is claimed.
 */
#include "game/rewards/QuestItemPanel.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/online/Analytics.h"
#include "game/rewards/MobilePanel.h"
#include "game/rewards/PopupQuestInfo.h"
#include "game/rewards/QuestIcon.h"
#include "game/rewards/RewardClaim.h"

static const engine::ComponentRegistration<QuestItemPanel> registration("QuestItemPanel");

namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void QuestItemPanel::Describe(engine::ComponentType<QuestItemPanel>& type) {
    type.Field("icon", &QuestItemPanel::icon)
        .Field("infoTx", &QuestItemPanel::infoTx)
        .Field("hiddenTx", &QuestItemPanel::hiddenTx)
        .Field("rewardTemplate", &QuestItemPanel::rewardTemplate)
        .Field("progress", &QuestItemPanel::progress)
        .Field("progressTx", &QuestItemPanel::progressTx)
        .Field("bttCollect", &QuestItemPanel::bttCollect)
        .Field("bttInProgress", &QuestItemPanel::bttInProgress)
        .Field("claimed", &QuestItemPanel::claimed)
        .Field("mobilePanel", &QuestItemPanel::mobilePanel)
        .Field("showPanel", &QuestItemPanel::showPanel)
        .Field("hiddenPanel", &QuestItemPanel::hiddenPanel)
        .Method("OnClickClaim", &QuestItemPanel::OnClickClaim)
        .Method("ShowInfo", &QuestItemPanel::ShowInfo);
}

// Builds the source tag for the credited items. Tier 2 of the global episodes quest gives the
// quest source plus "_episodes2"; a daily quest gets no tier number.
std::string QuestItemPanel::RewardTag(const Quest::QuestStatusInfo& status) {
    if (status.group == Quest::Group::daily) return Analytics::ISOURCE_REWARDDAILY + "_" + status.strCategory;
    return Analytics::ISOURCE_REWARDQUEST + "_" + status.strCategory + std::to_string(status.tier);
}

void QuestItemPanel::Setup(const Quest::QuestStatusInfo& status, float spawnDelay, float spawnTime,
                           const std::string& key) {
    tabKey = key;
    itemData = status;
    if (rewardTemplate) rewardTemplate->Owner().SetActive(false);
    Owner().SetName("daily_" + status.strCategory);  // the name FindItem looks for, in every tab
    Owner().SetActive(true);
    SetShown(claimed, false);
    if (progress) progress->Owner().SetActive(true);
    if (icon) {
        if (auto picture = QuestIcon(status)) icon->picture = std::move(picture);
    }
    if (infoTx) infoTx->SetText(status.GetTitle());
    // The row starts at zero size and grows to full size after its delay, so rows given rising
    // delays appear one after another.
    Owner().Rect().localScale = {0, 0, 1};
    engine::tween::Scale(Owner(), 1.0f, spawnTime).SetDelay(spawnDelay);
    ShowProgress();
    if (status.group == Quest::Group::global) {
        // A hidden quest stays covered until its tier can be claimed, and is uncovered again once
        // all tiers are claimed. Daily rows leave both panels as the template has them.
        const bool covered = status.hidden && !status.IsClaimable() && status.tier >= 0;
        SetShown(hiddenPanel, covered);
        SetShown(showPanel, !covered);
        if (covered && hiddenTx) hiddenTx->SetText(App::T("quest_hidden"));
    }
    if (rewardTemplate) {
        for (const GameItem& reward : status.rewards) {
            auto* item = engine::Instantiate(*rewardTemplate, rewardTemplate->Owner().Parent());
            // The template was switched off above, so a copy of it has to be switched on.
            item->Owner().SetActive(true);
            item->Setup(reward);
        }
    }
    // Has to come after ShowProgress, which for a finished quest turns the in-progress button on;
    // the mark hides it again.
    if (status.tier == -1) ShowClaimedMark(false);
}

void QuestItemPanel::UpdateProgress(const Quest::QuestStatusInfo& newStatus) {
    itemData = newStatus;
    ShowProgress();
}

// Needs itemData to be set. The shown value is capped at the target, so progress 7 of 5 reads 5 of
// 5 with a full bar, while the uncapped value still decides whether the tier can be claimed.
void QuestItemPanel::ShowProgress() {
    const Quest::QuestStatusInfo& status = *itemData;
    const int shown = std::min(status.value, status.require);
    if (progressTx)
        progressTx->SetText(Core::Util::NumberToString(shown, false) + " / " +
                            Core::Util::NumberToString(status.require, false));
    if (progress) {
        progress->maxValue = static_cast<float>(status.require);
        progress->SetValueWithoutNotify(static_cast<float>(shown));
    }
    const bool claimable = status.IsClaimable();
    SetShown(bttCollect, claimable);
    SetShown(bttInProgress, !claimable);
}

void QuestItemPanel::ShowClaimedMark(bool) {
    SetShown(bttCollect, false);
    SetShown(bttInProgress, false);
    SetShown(claimed, true);
    if (claimed) {
        engine::tween::PunchScale(*claimed, {1.5f, 1.5f, 1.5f}, 0.25f, 10, 1)
            .SetEase(engine::tween::Ease::InQuad);
    }
    if (progress) progress->Owner().SetActive(false);
}

void QuestItemPanel::OnClickClaim() {
    if (!itemData || !itemData->IsClaimable()) return;
    // Hides the collect button before the reveal starts, so a second tap cannot begin another
    // claim from it.
    ShowClaimedMark(true);
    // The credit must not depend on the row: a rebuilt tab destroys it.
    RewardClaim::Show(
        itemData->rewards,
        [status = *itemData, panel = mobilePanel, key = tabKey] { Credit(status, panel, key); }, 0, true, 0);
}

void QuestItemPanel::Credit(const Quest::QuestStatusInfo& status, const engine::Ref<MobilePanel>& panel,
                            const std::string& key) {
    ::Game* game = App::Game();
    if (!game) return;
    // The tags come from the snapshot, so they name the tier being claimed even though DoClaim
    // then moves the quest on.
    for (const GameItem& reward : status.rewards) game->ItemAdd(reward, RewardTag(status));
    Quest::DoClaim(status.group, status.category);
    if (Runner* runner = App::GetRunner())
        runner->OnEvent(CoreEvent("questClaimed", status.strCategory, nullptr));
    game->Save(false, true);
    // The group is counted afresh after the claim, so this quest is included. The panel may be
    // gone by now, hence the test before cleaning its tab.
    if (Quest::GetGroupStatusList(status.group).IsAllClaimed() && panel) panel->CleanTab(key);
}

void QuestItemPanel::ShowInfo() {
    if (itemData) PopupQuestInfo::Show(*itemData, nullptr);
}
