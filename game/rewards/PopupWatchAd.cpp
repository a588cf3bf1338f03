/*
 * Runs a series of rewarded adverts inside one popup. WatchAd subscribes to the two advert events
 * and asks for the advert; a dismissal puts the offer back, while a view leads through the reward
 * overlay and a delayed routine to the next offer or to closing. _callingAd is held through that
 * whole path and _adNumber tells which advert of the series is on offer.
 */
#include "game/rewards/PopupWatchAd.h"

#include <utility>

#include "engine/prefs/Preferences.h"
#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupManager.h"
#include "game/online/AdsManager.h"
#include "game/rewards/HomeRewardedAd.h"

static const engine::ComponentRegistration<PopupWatchAd> registration("PopupWatchAd");

void PopupWatchAd::Describe(engine::ComponentType<PopupWatchAd>& type) {
    type.Inherit<Popup>().Field("_reward", &PopupWatchAd::_reward);
}

PopupWatchAd* PopupWatchAd::Show(std::function<void()> onHide) {
    auto* popup = PopupManager::Create<PopupWatchAd>("PopupWatchAd");
    if (!popup) return nullptr;
    popup->Initialize(std::move(onHide));
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupWatchAd::Initialize(std::function<void()> onHide) {
    _onHide = std::move(onHide);
    _adNumber = 1;
    _callingAd = false;
    UpdateReward();
}

void PopupWatchAd::UpdateReward() {
    SetText(_reward, "x" + std::to_string(HomeRewardedAd::GetGems(_adNumber)));
}

void PopupWatchAd::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    // While an advert or its reward is under way "close" is ignored too, so the popup cannot end
    // in the middle of a claim.
    if (_callingAd) return;
    const std::string name = Tag(tag);
    if (name == "watch_ad") return WatchAd();
    if (name == "close") Close();
}

void PopupWatchAd::Close() {
    if (PopupManager* popups = PopupManager::Instance()) popups->Done(this, _onHide);
}

void PopupWatchAd::WatchAd() {
    if (_callingAd) return;
    _callingAd = true;
    AdsManager* ads = App::Ads();
    if (!ads || !HomeRewardedAd::AdEnabled()) return Close();
    App::ShowLoading(true);
    // Drops tokens left from an earlier request, so one advert event is not handled twice.
    Unsubscribe();
    const engine::Ref<PopupWatchAd> self = this;
    dismissed = ads->OnRewardedDismiss.Subscribe([self] {
        if (self) self->OnRewardedDismiss();
    });
    viewed = ads->OnRewardedViewed.Subscribe([self] {
        if (self) self->OnRewardedViewed();
    });
    ads->ShowRewarded(std::string(HomeRewardedAd::Placement));
}

void PopupWatchAd::OnRewardedDismiss() {
    Unsubscribe();
    _callingAd = false;
    App::ShowLoading(false);
}

void PopupWatchAd::OnRewardedViewed() {
    // Both subscriptions go at once: a dismissal reported after the view would otherwise free the
    // buttons while the reward is still being claimed.
    Unsubscribe();
    // The loading overlay lies above the reward overlay and would take the tap that claims
    // the reward: it goes while the reward shows and comes back for the wait after it.
    App::ShowLoading(false);
    // The cooldown counts from the view and is stored before the reveal, so it holds even if the
    // reward is never tapped away.
    const std::int64_t next = NetworkTime::NowTS() + HomeRewardedAd::GetCooldown();
    engine::prefs::Shared().SetString(HomeRewardedAd::NextAdsKey, std::to_string(next));
    HomeRewardedAd::ClaimReward(_adNumber, [self = engine::Ref<PopupWatchAd>(this)] {
        if (self) self->OnRewardsClose();
    });
}

void PopupWatchAd::OnRewardsClose() {
    App::ShowLoading(true);
    StartRoutine(AfterRewards());
}

engine::Routine PopupWatchAd::AfterRewards() {
    co_await engine::WaitForSeconds(RewardsCloseDelay);
    App::ShowLoading(false);
    // MoreAds is asked with the number of the advert just watched: after advert 1 a true answer
    // moves the offer to 2 and shows the gems of 2.
    if (HomeRewardedAd::AdEnabled() && HomeRewardedAd::MoreAds(_adNumber)) {
        ++_adNumber;
        UpdateReward();
        _callingAd = false;
    } else {
        Close();
    }
}

void PopupWatchAd::Unsubscribe() {
    if (AdsManager* ads = App::Ads()) {
        // The exchange zeroes each token, so a repeated call, such as the one from OnDestroy, does
        // not pass an old token again.
        ads->OnRewardedDismiss.Unsubscribe(std::exchange(dismissed, 0));
        ads->OnRewardedViewed.Unsubscribe(std::exchange(viewed, 0));
    }
}

void PopupWatchAd::OnDestroy() {
    Unsubscribe();
}
