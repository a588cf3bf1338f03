/*
 * Builds a tab's rows by copying the hidden template next to itself, so the rows are the
 * template's living siblings and no list of them is kept. Select throws them away and builds them
 * anew, at once for the daily tab and over several frames for the quest tab. When the daily set is
 * all claimed, DailyCountdown takes the place of the rows and selects the tab again once the time
 * is up, if it is still shown.
 */
#include "game/rewards/MobileTab.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/QuestItemPanel.h"

static const engine::ComponentRegistration<MobileTab> registration("MobileTab");

namespace {

constexpr float kSpawnTime = 0.1f;
constexpr double kCountdownStep = 0.5;

}  // namespace

void MobileTab::Describe(engine::ComponentType<MobileTab>& type) {
    type.Field("key", &MobileTab::key)
        .Field("selected", &MobileTab::selected)
        .Field("mainPage", &MobileTab::mainPage)
        .Field("mainPageTemplate", &MobileTab::mainPageTemplate)
        .Field("btt", &MobileTab::btt)
        .Field("areaTx", &MobileTab::areaTx);
}

void MobileTab::Awake() {
    if (mainPageTemplate) mainPageTemplate->SetActive(false);
}

// Ranks from the top: reached quests at 10, even hidden ones, since that test comes first; then
// the share reached, where 3 of 5 gives 3 * (10 / 5) = 6; then hidden ones at -1, and tier -1 last
// at -2.
int MobileTab::Priority(const Quest::QuestStatusInfo& status) {
    if (status.tier == -1) return -2;
    if (status.value == status.require) return 10;
    if (status.hidden) return -1;
    if (status.require <= 0) return 10;  // reached; a target of 0 has no share to rank by
    return status.value * (10 / status.require);
}

std::string MobileTab::CountdownMessage(const std::string& countdown) {
    return App::T("mobile_dailyComplete") + "\n\n<size=60><color=#5522aaff>" + countdown + "</color></size>";
}

void MobileTab::Unselect() {
    if (selected) selected->SetActive(false);
    if (mainPage) mainPage->SetActive(false);
}

void MobileTab::Select() {
    if (selected) selected->SetActive(true);
    if (mainPage) mainPage->SetActive(true);
    AudioManager::Play("Ui_Tap_Basic");
    if (key == "daily") {
        DeleteRows();
        const Quest::GroupStatus status = Quest::GetGroupStatusList(Quest::Group::daily);
        if (areaTx) areaTx->Owner().SetActive(false);
        if (status.IsAllClaimed()) {
            // A countdown left from an earlier selection would otherwise run beside the new one.
            StopAllRoutines();
            StartRoutine(DailyCountdown(status.dailyGroup.unlockTS));
            return;
        }
        QuestItemPanel* rowTemplate = RowTemplate();
        if (!rowTemplate) return;
        for (std::size_t i = 0; i < status.list.size(); ++i) {
            auto* row = engine::Instantiate(*rowTemplate, mainPageTemplate->Parent());
            row->Setup(status.list[i], 0.05f + static_cast<float>(i) * 0.05f, kSpawnTime, key);
        }
    } else if (key == "quest") {
        DeleteRows();
        Quest::GroupStatus status = Quest::GetGroupStatusList(Quest::Group::global);
        // Stable, so quests of equal priority keep the order of the status list.
        std::stable_sort(status.list.begin(), status.list.end(),
                         [](const Quest::QuestStatusInfo& a, const Quest::QuestStatusInfo& b) {
                             return Priority(a) > Priority(b);
                         });
        // An unfinished CreateRows would go on adding its old rows to the new ones.
        StopAllRoutines();
        StartRoutine(CreateRows(std::move(status.list)));
    }
}

// The list is taken by value because the routine goes on using it in later frames, after Select
// has returned.
engine::Routine MobileTab::CreateRows(std::vector<Quest::QuestStatusInfo> list) {
    QuestItemPanel* rowTemplate = RowTemplate();
    if (!rowTemplate) co_return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto* row = engine::Instantiate(*rowTemplate, mainPageTemplate->Parent());
        row->Setup(list[i], 0.05f + static_cast<float>(i) * 0.05f, kSpawnTime, key);
        co_await engine::NextFrame();
    }
}

QuestItemPanel* MobileTab::RowTemplate() const {
    return mainPageTemplate ? mainPageTemplate->GetComponent<QuestItemPanel>() : nullptr;
}

std::vector<engine::GameObject*> MobileTab::Rows() const {
    std::vector<engine::GameObject*> rows;
    engine::GameObject* parent = mainPageTemplate ? mainPageTemplate->Parent() : nullptr;
    if (!parent) return rows;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject* child = parent->Child(i);
        // IsAlive leaves out rows that are destroyed but still listed as children.
        if (child != mainPageTemplate.Get() && child->IsAlive()) rows.push_back(child);
    }
    return rows;
}

void MobileTab::DeleteRows() {
    // Rows returns a separate list, so destroying cannot disturb the walk over the children.
    for (engine::GameObject* row : Rows()) engine::Destroy(row);
}

QuestItemPanel* MobileTab::FindItem(Quest::Category category) const {
    const std::string name = textcase::Lower(key + "_" + Quest::NameOf(category));
    for (engine::GameObject* row : Rows()) {
        if (textcase::Lower(row->Name()) == name) return row->GetComponent<QuestItemPanel>();
    }
    return nullptr;
}

// Shrinks the rows one after another, then starts the countdown on this tab, where a later
// selection can stop it. The row at sibling index 4 starts after 0.20 s and ends at 0.45 s, inside
// the 0.5 s wait. The rows are only scaled to nothing; the next Select destroys them.
engine::Routine MobileTab::CleanAndTimer() {
    co_await engine::WaitForSeconds(0.25);
    const std::vector<engine::GameObject*> rows = Rows();
    for (engine::GameObject* row : rows) {
        engine::tween::Scale(*row, 0.0f, 0.25f)
            .SetEase(engine::tween::Ease::OutQuint)
            .SetDelay(static_cast<float>(row->SiblingIndex()) * 0.05f);
    }
    co_await engine::WaitForSeconds(0.5);
    StartRoutine(DailyCountdown(Quest::GetGroupStatusList(Quest::Group::daily).dailyGroup.unlockTS));
}

void MobileTab::ReselectIfShown() {
    // A hidden tab needs nothing, as its next selection reads the current statuses anyway.
    if (selected && selected->ActiveInHierarchy()) Select();
}

engine::Routine MobileTab::DailyCountdown(std::int64_t unlockTS) {
    if (!areaTx) co_return;
    std::string countdown;
    std::int64_t left = NetworkTime::SecondsTo(unlockTS, &countdown, true, true, false);
    if (left > 0) {
        areaTx->SetText(CountdownMessage(countdown));
        areaTx->Owner().SetActive(true);
    } else if (left < 0) {
        ReselectIfShown();
        co_return;
    }
    areaTx->SetText(CountdownMessage(countdown));
    co_await engine::WaitForSeconds(kCountdownStep);
    while (true) {
        left = NetworkTime::SecondsTo(unlockTS, &countdown, true, true, false);
        if (left < 0) {
            // Select may have started a new countdown, so this one ends right after.
            ReselectIfShown();
            co_return;
        }
        if (areaTx) areaTx->SetText(CountdownMessage(countdown));
        co_await engine::WaitForSeconds(kCountdownStep);
    }
}
