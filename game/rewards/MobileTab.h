#pragma once
// MobileTab: one tab of the phone panel, its button's selected look and its page of rows.
// Every selection rebuilds the rows beside the hidden row template from the current
// statuses: "daily" the daily set (or, once all of it is claimed, the countdown to the
// next set), "quest" the global quests by priority, one row a frame.
//   Select "daily", all claimed -> countdown every 0.5 s -> time up while shown -> Select
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/rewards/Quest.h"

class QuestItemPanel;

class MobileTab : public engine::Component {
public:
    std::string key;  // "daily", "quest" or "inbox"
    engine::Ref<engine::GameObject> selected;
    engine::Ref<engine::GameObject> mainPage;
    engine::Ref<engine::GameObject> mainPageTemplate;  // the row template, hidden
    engine::Ref<engine::ui::Button> btt;
    engine::Ref<engine::ui::Label> areaTx;  // the daily countdown message; optional

    virtual void Unselect();
    virtual void Select();

    // The row named key + "_" + category (ignoring case) beside the template.
    QuestItemPanel* FindItem(Quest::Category category) const;

    // The order of a global quest's row, highest first.
    static int Priority(const Quest::QuestStatusInfo& status);
    // App::T("mobile_dailyComplete") and the countdown, as the countdown area shows them.
    static std::string CountdownMessage(const std::string& countdown);

    engine::Routine CleanAndTimer();  // run on the panel (MobilePanel::CleanTab)
    engine::Routine DailyCountdown(std::int64_t unlockTS);

    static void Describe(engine::ComponentType<MobileTab>& type);

protected:
    void Awake() override;  // hides the row template
    void DeleteRows();
    std::vector<engine::GameObject*> Rows() const;

private:
    engine::Routine CreateRows(std::vector<Quest::QuestStatusInfo> list);
    QuestItemPanel* RowTemplate() const;
    void ReselectIfShown();
};
