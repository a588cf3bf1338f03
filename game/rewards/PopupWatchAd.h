#pragma once
// PopupWatchAd: offers the gems of the next rewarded advert of a series ("x" + gems).
//   offering -> "watch_ad": the advert requested under the loading overlay (every tag
//   ignored meanwhile) -> dismissed: offering again | reward earned: next series time
//   stored, the gems revealed (the loading overlay lifted so that the reveal takes its
//   tap) and credited -> 3 s under the loading overlay -> the next advert offered, or
//   closed when the series is over or adverts are no longer available.
// "close" closes it; the hide callback (the home button's) runs as it closes.
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Label.h"
#include "game/core/ui/Popup.h"

class PopupWatchAd : public Popup {
public:
    static constexpr double RewardsCloseDelay = 3;  // seconds after the reward overlay

    // Template fields.
    engine::Ref<engine::ui::Label> _reward;

    std::function<void()> _onHide;
    int _adNumber = 1;
    bool _callingAd = false;

    static PopupWatchAd* Show(std::function<void()> onHide);
    void Initialize(std::function<void()> onHide);
    void UpdateReward();
    void WatchAd();
    void OnRewardedDismiss();
    void OnRewardedViewed();
    void OnRewardsClose();

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupWatchAd>& type);

protected:
    void OnDestroy() override;

private:
    void Close();
    void Unsubscribe();
    engine::Routine AfterRewards();

    engine::SubscriptionToken viewed = 0;
    engine::SubscriptionToken dismissed = 0;
};
