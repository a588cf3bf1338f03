#pragma once
// Internal: one tween of one value. `begin` reads the start value when the tween
// first reaches its start; `apply` writes the value for an eased progress (0 at the
// start, 1 at the end, beyond them where the curve overshoots). Both reach the target
// through a Ref, and the manager checks the target before every step.
#include <functional>

#include "engine/tween/internal/Playable.h"

namespace engine::tween::detail {

class Tweener final : public Playable {
public:
    Ease ease = Ease::OutQuad;
    double duration = 0;
    std::function<void()> begin;
    std::function<void(float progress)> apply;

    double LoopDuration() const override { return duration; }

protected:
    void Begin() override {
        if (begin) begin();
    }
    void Show(double, double to, bool) override { JumpTo(to); }
    void JumpTo(double position) override {
        if (apply)
            apply(duration > 0 ? tween::Evaluate(ease, static_cast<float>(position / duration)) : 1.0f);
    }
};

}  // namespace engine::tween::detail
