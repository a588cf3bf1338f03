#pragma once
// CoreMain: the keeper of the core object "CoreInstance". It keeps the object across
// scene changes, drives the online kits once per frame while the core object lives,
// and passes the app's going to the background and coming back to the notification
// policy.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

class CoreMain : public engine::Component {
protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::SubscriptionToken kitsPolling = 0;
};
