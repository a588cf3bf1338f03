#pragma once
// Internal: a component's share of the engine's animation step (Engine.h), held while
// the component runs. Components start it in OnEnable and stop it in OnDisable, so a
// disabled or switched-off component neither advances nor writes anything.
#include <functional>

#include "engine/Engine.h"

namespace engine::anim::detail {

class StepSubscription {
public:
    void Start(std::function<void()> step) {
        Stop();
        token_ = Engine::AnimationStep().Subscribe(std::move(step));
    }
    void Stop() {
        if (token_ != 0) Engine::AnimationStep().Unsubscribe(token_);
        token_ = 0;
    }

private:
    SubscriptionToken token_ = 0;
};

}  // namespace engine::anim::detail
