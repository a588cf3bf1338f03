/*
 * Lays the prize calendar out in the popup's day slots and claims through the calendar when a
 * button is pressed. Show needs a calendar and fills the slots through Init before the popup
 * appears. A press goes to the calendar's Claim, whose callback closes the popup.
 */
#include "game/rewards/PopupDailyPrize.h"

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/TextFormat.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupManager.h"
#include "game/rewards/DailyPrizes.h"

static const engine::ComponentRegistration<PopupDailyPrize> registration("PopupDailyPrize");

void PopupDailyPrize::Describe(engine::ComponentType<PopupDailyPrize>& type) {
    type.Inherit<Popup>()
        .Field("days", &PopupDailyPrize::days)
        .Field("template", &PopupDailyPrize::dayTemplate);
}

PopupDailyPrize* PopupDailyPrize::Show(std::function<void()> onHidden) {
    if (!App::DailyPrizes()) return nullptr;
    auto* popup = PopupManager::Create<PopupDailyPrize>("PopupDailyPrize");
    if (!popup) return nullptr;
    popup->onHidden = std::move(onHidden);
    popup->Init();
    if (popup->dayTemplate) popup->dayTemplate->Owner().SetActive(false);
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupDailyPrize::Init() {
    DailyPrizes* calendar = App::DailyPrizes();
    if (!calendar || !dayTemplate) return;
    for (const auto& slot : days) {
        if (!slot) continue;
        // Clears what the slots already hold, so old days do not mix with new ones. Walking
        // backwards keeps the remaining indices valid if a child is removed at once. The template
        // may itself sit in a slot and is spared, as the copies below need it.
        for (std::size_t i = slot->ChildCount(); i-- > 0;) {
            engine::GameObject* child = slot->Child(i);
            if (child != &dayTemplate->Owner()) engine::Destroy(child);
        }
    }
    const int claimedDays = calendar->DaysClaimed();
    const auto prizes = calendar->Prizes();
    for (std::size_t i = 0; i < prizes.size() && i < days.size(); ++i) {
        if (!days[i]) continue;
        DailyPrizeItem* day = engine::Instantiate(*dayTemplate, days[i].Get());
        const int index = static_cast<int>(i);
        // With 3 days claimed, indices 0 to 2 are marked as claimed and index 3, labelled as day
        // 4, is selected.
        day->Setup(textformat::Format(App::T("day_x"), {std::to_string(index + 1)}), prizes[i],
                   index == claimedDays, index < claimedDays);
        day->Owner().SetActive(true);
    }
}

void PopupDailyPrize::OnPopupPanelButtonClick(const std::string&, PopupButton*) {
    DailyPrizes* calendar = App::DailyPrizes();
    if (!calendar) return PopupManager::Instance()->Done(this, onHidden);
    // The Ref covers a popup destroyed before the claim ends.
    calendar->Claim([popup = engine::Ref<PopupDailyPrize>(this)] {
        if (popup && PopupManager::Instance()) PopupManager::Instance()->Done(popup.Get(), popup->onHidden);
    });
}
