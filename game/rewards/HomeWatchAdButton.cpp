/*
 * Offers adverts from a button once a stored time has passed. Start waits for an advert to load,
 * sets the button up or hides it; Init binds the tap and starts the SetTimer routine, which
 * updates the countdown each second and finishes in SetReadyToClaim. The routine shares
 * _secondsToUnlock with OnClick, which ignores taps while it is above zero.
 */
#include "game/rewards/HomeWatchAdButton.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Button.h"
#include "game/core/hub/App.h"
#include "game/core/save/SaveValues.h"
#include "game/core/time/NetworkTime.h"
#include "game/online/AdsManager.h"
#include "game/rewards/HomeRewardedAd.h"
#include "game/rewards/PopupWatchAd.h"

static const engine::ComponentRegistration<HomeWatchAdButton> registration("HomeWatchAdButton");

void HomeWatchAdButton::Describe(engine::ComponentType<HomeWatchAdButton>& type) {
    type.Field("_timer", &HomeWatchAdButton::_timer).Field("_clacker", &HomeWatchAdButton::_clacker);
}

void HomeWatchAdButton::Start() {
    AdsManager* ads = App::Ads();
    if (ads && !ads->IsRewardedReady()) {
        UnsubscribeLoaded();
        loadedSubscription = ads->OnRewardedLoaded.Subscribe([self = engine::Ref<HomeWatchAdButton>(this)] {
            if (self) self->OnRewardedLoaded();
        });
        // Makes the showing from OnRewardedLoaded count as the first again, so OnEnable leaves the
        // countdown to the Init that follows.
        _onEnableCount = 0;
        Owner().SetActive(false);
    } else if (HomeRewardedAd::AdEnabled()) {
        Init();
    } else {
        Owner().SetActive(false);
    }
}

void HomeWatchAdButton::OnRewardedLoaded() {
    UnsubscribeLoaded();
    if (!HomeRewardedAd::AdEnabled()) return;
    Owner().SetActive(true);
    Init();
}

void HomeWatchAdButton::Init() {
    if (auto* button = Owner().GetComponent<engine::ui::Button>()) {
        // Dropping the previous subscription keeps one handler when Init runs again, so a tap is
        // handled once.
        button->onClick.Unsubscribe(clickSubscription);
        clickSubscription = button->onClick.Subscribe([self = engine::Ref<HomeWatchAdButton>(this)] {
            if (self) self->OnClick();
        });
    }
    StartSetTimerCo();
}

void HomeWatchAdButton::OnEnable() {
    // The first showing leaves the countdown to the start.
    if (_onEnableCount++ != 0) StartSetTimerCo();
}

void HomeWatchAdButton::StartSetTimerCo() {
    // Ends the running countdown first, so two routines never write the same label; the new one
    // reads the stored time afresh.
    StopRoutine(std::exchange(_setTimerCo, 0));
    _setTimerCo = StartRoutine(SetTimer());
}

std::int64_t HomeWatchAdButton::SecondsLeft(std::int64_t next) {
    std::string text;
    _secondsToUnlock = NetworkTime::SecondsTo(next, &text, false, true, false);
    // The text is written only while time remains; SetReadyToClaim sets the final one.
    if (_secondsToUnlock > 0 && _timer) _timer->SetText(text);
    return _secondsToUnlock;
}

engine::Routine HomeWatchAdButton::SetTimer() {
    const std::string stored = engine::prefs::Shared().GetString(HomeRewardedAd::NextAdsKey);
    // A missing or unreadable time becomes 0, which means ready at once.
    const std::int64_t next = stored.empty() ? 0 : savevalues::ParseInteger(stored).value_or(0);
    if (next <= 0) {
        // Needed here because this path skips SecondsLeft, and an old positive value would keep
        // blocking taps.
        _secondsToUnlock = 0;
        SetReadyToClaim();
        co_return;
    }
    while (SecondsLeft(next) > 0) co_await engine::WaitForSeconds(1);
    SetReadyToClaim();
}

void HomeWatchAdButton::SetReadyToClaim() {
    if (_clacker) _clacker->Play(ClackerClip);
    if (_timer) _timer->SetText(FreeText);
}

void HomeWatchAdButton::OnClick() {
    if (_secondsToUnlock > 0) return;
    if (HomeRewardedAd::AdEnabled())
        PopupWatchAd::Show([self = engine::Ref<HomeWatchAdButton>(this)] {
            if (self) self->OnHidePopupWatchAd();
        });
    // An accepted tap hides the button whether or not the popup opened; the popup's callback shows
    // it again if adverts are still available.
    Owner().SetActive(false);
}

void HomeWatchAdButton::OnHidePopupWatchAd() {
    if (!HomeRewardedAd::AdEnabled()) return;
    if (_clacker) {
        // Rewound and stopped before the button is shown, because showing it restarts the
        // countdown, which may play the clip again.
        if (engine::AnimationState* clip = _clacker->State(ClackerClip)) clip->SetTime(0);
        _clacker->Stop();
    }
    Owner().SetActive(true);
}

void HomeWatchAdButton::UnsubscribeLoaded() {
    if (AdsManager* ads = App::Ads()) ads->OnRewardedLoaded.Unsubscribe(std::exchange(loadedSubscription, 0));
}

void HomeWatchAdButton::OnDestroy() {
    UnsubscribeLoaded();
}
