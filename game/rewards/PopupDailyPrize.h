#pragma once
// PopupDailyPrize: the daily-prize calendar, one slot per day: the days claimed marked,
// the day to claim selected. Any button (the back key's "close" too) claims the day when
// it is due and closes the popup once the claim has ended; with nothing due it closes at
// once. Nothing in the game opens it yet; it stands ready for a screen that will.
//   PopupDailyPrize::Show([] { ... });
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/ui/Popup.h"
#include "game/rewards/DailyPrizeItem.h"

class PopupDailyPrize : public Popup {
public:
    // Template fields.
    std::vector<engine::Ref<engine::GameObject>> days;  // the day slots, in calendar order
    engine::Ref<DailyPrizeItem> dayTemplate;            // "template" in the template

    std::function<void()> onHidden;

    // The popup shown; none without the popup layer, the template or the calendar.
    static PopupDailyPrize* Show(std::function<void()> onHidden);

    void Init();
    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupDailyPrize>& type);
};
