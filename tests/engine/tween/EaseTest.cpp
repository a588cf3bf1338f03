/*
 * Checks the easing curves as plain functions from progress to value, without an engine. The first
 * test walks the whole enum for the rules shared by every curve, the second compares the In, Out
 * and InOut forms of a family with each other, and the third pins single values that a consistent
 * but wrong formula would miss.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

using engine::tween::Ease;
using engine::tween::EaseFromName;
using engine::tween::Evaluate;
using engine::tween::NameOf;

namespace {

// Holds while InOutElastic is the last enumerator and the values run from 0 without gaps; a curve
// added after it would go untested.
constexpr int kEaseCount = static_cast<int>(Ease::InOutElastic) + 1;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(NameOf(ease)));
        EXPECT_EQ(Evaluate(ease, 0), 0.0f);
        EXPECT_EQ(Evaluate(ease, 1), 1.0f);
        EXPECT_EQ(Evaluate(ease, -3), 0.0f) << "clamped";
        EXPECT_EQ(Evaluate(ease, 7), 1.0f);
        EXPECT_EQ(EaseFromName(NameOf(ease)), ease) << "names go both ways";
    }
    EXPECT_FALSE(EaseFromName("outquad")) << "names are exact";
}

TEST(Ease, OutMirrorsInAndInOutJoinsThemAtTheMiddle) {
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
        {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    };
    for (const auto& [in, out, inOut] : families) {
        SCOPED_TRACE(std::string(NameOf(in)));
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            // Out is In turned half way round: OutQuad at 0.3 is 1 - 0.7 * 0.7 = 0.51.
            EXPECT_NEAR(Evaluate(out, t), 1 - Evaluate(in, 1 - t), 1e-5) << t;
        }
        EXPECT_NEAR(Evaluate(inOut, 0.5f), 0.5f, 1e-5);
        if (in != Ease::InBack && in != Ease::InElastic) {  // those two use their own in-out shapes
            // The first half is In at double speed and half height: InOutQuad at 0.2 is 0.4 * 0.4
            // / 2 = 0.08.
            EXPECT_NEAR(Evaluate(inOut, 0.2f), Evaluate(in, 0.4f) / 2, 1e-5);
        }
    }
}

TEST(Ease, KnownValuesAndOvershoots) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
    // 1 - 0.5 * 0.5 * 0.5 = 0.875.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::InQuart, 0.5f), 0.0625f);
    EXPECT_NEAR(Evaluate(Ease::InSine, 0.5f), 1 - 0.70710678f, 1e-6);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "pulls back first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "overshoots before settling";
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1) << "swings past the end";
}

}  // namespace
