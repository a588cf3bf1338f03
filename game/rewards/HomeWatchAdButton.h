#pragma once
// HomeWatchAdButton: the home screen's floating button of the rewarded adverts. It shows
// only while HomeRewardedAd::AdEnabled holds (waiting for the first advert to load when
// none is ready), counts down to the stored next series ("Free!" once it has come, with
// the "Clacker" clip) and opens PopupWatchAd. A tap while adverts are not available hides
// it until the home screen is built again.
#include <cstdint>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Label.h"

class HomeWatchAdButton : public engine::Component {
public:
    static constexpr const char* ClackerClip = "Clacker";
    static constexpr const char* FreeText = "Free!";

    // Template fields.
    engine::Ref<engine::ui::Label> _timer;
    engine::Ref<engine::Animation> _clacker;

    std::int64_t _secondsToUnlock = 0;
    int _onEnableCount = 0;
    engine::RoutineId _setTimerCo = 0;

    void Init();
    void StartSetTimerCo();
    void SetReadyToClaim();
    void OnClick();
    void OnRewardedLoaded();
    void OnHidePopupWatchAd();

    static void Describe(engine::ComponentType<HomeWatchAdButton>& type);

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SetTimer();
    std::int64_t SecondsLeft(std::int64_t next);
    void UnsubscribeLoaded();

    engine::SubscriptionToken loadedSubscription = 0;
    engine::SubscriptionToken clickSubscription = 0;
};
