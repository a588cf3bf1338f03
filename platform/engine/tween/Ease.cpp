/*
 * Computes easing curves from closed formulas and translates between curves and their names.
 * Evaluate answers both ends itself and hands Curve only progress strictly between 0 and 1. The
 * names are indexed by enum value for lookup both ways and for the table registered at start-up,
 * so enum and names have to change together.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

#include "engine/templates/ComponentRegistry.h"

namespace engine::tween {
namespace {

using namespace std::string_view_literals;

// In the order of the enum.
constexpr std::array kNames{
    "Linear"sv,     "InSine"sv,    "OutSine"sv,    "InOutSine"sv,  "InQuad"sv,
    "OutQuad"sv,    "InOutQuad"sv, "InCubic"sv,    "OutCubic"sv,   "InOutCubic"sv,
    "InQuart"sv,    "OutQuart"sv,  "InOutQuart"sv, "InQuint"sv,    "OutQuint"sv,
    "InOutQuint"sv, "InExpo"sv,    "OutExpo"sv,    "InOutExpo"sv,  "InBack"sv,
    "OutBack"sv,    "InOutBack"sv, "InElastic"sv,  "OutElastic"sv, "InOutElastic"sv,
};
// Catches a missing or surplus name, but not two names in the wrong order.
static_assert(kNames.size() == static_cast<std::size_t>(Ease::InOutElastic) + 1);

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = kBack * 1.525;

// The in-out form of a power curve: the in curve on the first half, mirrored on the second.
double InOutPower(double t, int power) {
    // The factor makes both halves meet at 0.5. For power 3, t = 0.25 gives 4 * 0.015625 = 0.0625
    // and t = 0.75 gives the mirrored 0.9375.
    return t < 0.5 ? std::pow(2, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

double Curve(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return std::pow(t, 4);
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return std::pow(t, 5);
        case Ease::OutQuint:
            return 1 - std::pow(1 - t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // At t = 0 the formula yields 2^-10, about 0.001, so the exact 0 comes from Evaluate.
            return std::pow(2, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1 + (kBack + 1) * std::pow(t - 1, 3) + kBack * std::pow(t - 1, 2);
        case Ease::InOutBack:
            return t < 0.5 ? std::pow(2 * t, 2) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                           : (std::pow(2 * t - 2, 2) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
        case Ease::InElastic:
            // The power of two scales the swing up to 1 while the sine supplies the wave. At t = 1
            // the sine is -1, so the curve arrives at 1.
            return -std::pow(2, 10 * t - 10) * std::sin((t * 10 - 10.75) * (2 * kPi / 3));
        case Ease::OutElastic:
            return std::pow(2, -10 * t) * std::sin((t * 10 - 0.75) * (2 * kPi / 3)) + 1;
        case Ease::InOutElastic: {
            // At t = 0.5 the wave is -1 and both branches below give 0.5, so the halves join
            // without a jump.
            const double wave = std::sin((20 * t - 11.125) * (2 * kPi / 4.5));
            return t < 0.5 ? -(std::pow(2, 20 * t - 10) * wave) / 2
                           : std::pow(2, -20 * t + 10) * wave / 2 + 1;
        }
    }
    // Reached only by a value outside the enum, which then eases linearly.
    return t;
}

// Templates name eases by their enum names.
[[maybe_unused]] const bool kDescribed = [] {
    // Runs during static initialisation. Registering the table is the point; the resulting flag
    // only gives the lambda something to initialise.
    detail::EnumTable table;
    for (std::size_t i = 0; i < kNames.size(); ++i) table.emplace_back(std::string(kNames[i]), i);
    detail::SetEnumTable(typeid(Ease), std::move(table));
    return true;
}();

}  // namespace

float Evaluate(Ease ease, float progress) {
    if (!(progress > 0)) return 0;  // NaN included
    if (progress >= 1) return 1;
    return static_cast<float>(Curve(ease, progress));
}

std::string_view NameOf(Ease ease) {
    // No range check: the value must be one of the declared eases.
    return kNames[static_cast<std::size_t>(ease)];
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact, including case, so "outquad" finds nothing.
        if (kNames[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace engine::tween
