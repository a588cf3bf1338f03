#pragma once
// Easing curves: progress 0..1 in, eased progress out. Every curve gives exactly 0 at
// 0 and exactly 1 at 1; Back overshoots below 0 or above 1 on the way, Elastic
// swings around its end. Templates and clip keys name them as written in the enum
// ("OutQuad"). Tweens ease OutQuad unless told otherwise.
#include <optional>
#include <string_view>

namespace engine::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,  // keep last: the names table checks its size
};

float Evaluate(Ease ease, float progress);  // progress outside 0..1 is clamped
std::string_view NameOf(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace engine::tween
