/*
 * Runs single tweens against real objects and components, and reads the values back after chosen
 * amounts of time. Callbacks leave notes in the fixture's calls list, so a test can tell a tween
 * that finished from one that was killed: both handles turn inactive, but a killed tween leaves no
 * note. Most checks stop part way as well as at the end, because the end value alone would not
 * show the start value, the direction or the loop. Linear easing is set where a midpoint is
 * checked, so that the expected number is simple arithmetic.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "../anim/AnimTestSupport.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;
namespace tween = engine::tween;

namespace enginetest {
namespace {

class TweenTest : public AnimFixture {
protected:
    GameObject* object = GameObject::Create("Thing");
};

TEST_F(TweenTest, MovesFromWhereTheValueIsWhenItBeginsToTheTarget) {
    object->Rect().anchoredPosition = {0, 10};
    auto move =
        tween::MoveAnchored(*object, {100, -10}, 1).SetEase(tween::Ease::Linear).OnComplete(Note("done"));
    EXPECT_TRUE(move.IsActive());
    engine.StepSeconds(0.5);
    // Half way between (0, 10) and (100, -10) is (50, 0).
    EXPECT_NEAR(object->Rect().anchoredPosition.x, 50, 0.01);
    EXPECT_NEAR(object->Rect().anchoredPosition.y, 0, 0.01);
    engine.StepSeconds(0.5);
    EXPECT_EQ(object->Rect().anchoredPosition, (Vector2{100, -10})) << "exactly on the target";
    EXPECT_THAT(calls, ElementsAre("done"));
    EXPECT_FALSE(move.IsActive());
    engine.StepSeconds(1);
    EXPECT_THAT(calls, ElementsAre("done")) << "once";
    move.SetEase(tween::Ease::InQuad).Kill();  // a finished tween's handle does nothing
}

TEST_F(TweenTest, ADelayWaitsAndTheStartValueIsReadAfterIt) {
    tween::Scale(*object, 2, 0.5f).SetDelay(0.5f).SetEase(tween::Ease::Linear);
    engine.StepSeconds(0.25);
    EXPECT_EQ(object->Rect().localScale, (Vector3{1, 1, 1}));
    object->Rect().localScale = {0, 0, 0};  // set during the delay, as code does before a pop-in
    // At 0.75 s the tween has run 0.25 of its 0.5 s: half way from 0 to 2 is 1, while a start
    // value of 1 read too early would give 1.5.
    engine.StepSeconds(0.5);
    EXPECT_NEAR(object->Rect().localScale.x, 1, 0.05) << "half way from 0, not from 1";
    engine.StepSeconds(0.25);
    EXPECT_EQ(object->Rect().localScale, (Vector3{2, 2, 2}));
}

TEST_F(TweenTest, EachKindOfValueReachesItsTarget) {
    // Stands in for a layout: the local position is the anchored one plus this offset, so the two
    // kinds of move need different numbers for the same place.
    engine::SetAnchorOffsetFunction([](const GameObject&) { return Vector2{10, 20}; });
    GameObject* local = GameObject::Create("Local");
    local->Rect().anchoredPosition = {5, 5};
    auto* veil = object->AddComponent<Veil>();
    auto* glow = object->AddComponent<Glow>();
    glow->color = {1, 1, 1, 1};
    GameObject* faded = GameObject::Create("Faded");
    auto* fadedGlow = faded->AddComponent<Glow>();
    fadedGlow->color = {0.5f, 0.25f, 0, 1};
    float value = 0;

    tween::MoveAnchoredX(*object, 30, 0.2f);
    tween::MoveLocalY(*local, 100, 0.2f);
    tween::Rotate(*object, 90, 0.2f);
    tween::Scale(*object, Vector3{2, 3, 1}, 0.2f);
    tween::Fade(*veil, 0, 0.2f);
    tween::Tint(*glow, Color{0.2f, 0.2f, 0.2f, 1}, 0.2f);
    tween::Fade(*fadedGlow, 0.5f, 0.2f);  // a colour target fades too
    tween::Value(*object, 200, 38, 0.2f, [&](float v) { value = v; });
    engine.StepSeconds(0.2);
    // The function is set for the whole engine, not for one object, so it is taken out again
    // before the checks can end the test.
    engine::SetAnchorOffsetFunction(nullptr);

    EXPECT_EQ(object->Rect().anchoredPosition, (Vector2{30, 0})) << "one axis only";
    EXPECT_EQ(local->Rect().anchoredPosition, (Vector2{5, 80})) << "local 100 is anchored 100 - 20";
    EXPECT_FLOAT_EQ(object->Rect().localRotation, 90);
    EXPECT_EQ(object->Rect().localScale, (Vector3{2, 3, 1}));
    EXPECT_FLOAT_EQ(veil->alpha, 0);
    EXPECT_EQ(glow->color, (Color{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(fadedGlow->color, (Color{0.5f, 0.25f, 0, 0.5f})) << "only the alpha moves";
    EXPECT_FLOAT_EQ(value, 38);
}

TEST_F(TweenTest, APunchSwingsAroundTheRestAndComesBackToIt) {
    object->Rect().localScale = {2, 2, 1};
    // A punch is given as an offset from the current scale, not as a target: x rests at 2 and the
    // offset is -0.5, so the far point is 1.5.
    tween::PunchScale(*object, Vector3{-0.5f, -0.5f, 0}, 1, 4, 1).SetEase(tween::Ease::Linear);
    float lowest = 2, highest = 2;
    for (int i = 0; i < 60; ++i) {
        // The swing starts and ends at rest, so its extremes show only when each frame is sampled.
        engine.StepFrame();
        lowest = std::min(lowest, object->Rect().localScale.x);
        highest = std::max(highest, object->Rect().localScale.x);
    }
    EXPECT_NEAR(lowest, 1.5f, 0.05f) << "out by the punch";
    EXPECT_GT(highest, 2.2f) << "and past the rest the other way";
    EXPECT_EQ(object->Rect().localScale, (Vector3{2, 2, 1})) << "back at rest exactly";

    tween::PunchScale(*object, Vector3{1, 1, 0}, 0.5f, 10, 0);
    highest = 2;
    // Starts above the rest value; starting at 2 would make the check for at least 2 blind to a
    // scale that never came back down.
    lowest = 3;
    for (int i = 0; i < 30; ++i) {
        engine.StepFrame();
        lowest = std::min(lowest, object->Rect().localScale.x);
        highest = std::max(highest, object->Rect().localScale.x);
    }
    EXPECT_GE(lowest, 2) << "elasticity 0 never swings back past the rest";
    EXPECT_GT(highest, 2.5f);
}

TEST_F(TweenTest, LoopsRestartOrGoBackAndForthAndCompleteOnceAfterTheLast) {
    tween::MoveAnchoredX(*object, 100, 0.5f)
        .SetEase(tween::Ease::Linear)
        .SetLoops(3)
        .OnComplete(Note("restart"));
    // 0.5 s for the first loop and 0.25 s of the second, which is half way to 100 again.
    engine.StepSeconds(0.75);
    EXPECT_NEAR(object->Rect().anchoredPosition.x, 50, 0.5) << "the second loop, from the start again";
    EXPECT_THAT(calls, IsEmpty());
    engine.StepSeconds(0.75);
    EXPECT_FLOAT_EQ(object->Rect().anchoredPosition.x, 100);
    EXPECT_THAT(calls, ElementsAre("restart"));

    GameObject* other = GameObject::Create("Other");
    calls.clear();
    // A Yoyo pass counts as one loop, so two of them go out and back and finish at the start
    // value, not at the target.
    tween::MoveAnchoredX(*other, 100, 0.5f)
        .SetEase(tween::Ease::Linear)
        .SetLoops(2, tween::LoopType::Yoyo)
        .OnComplete(Note("yoyo"));
    engine.StepSeconds(0.5);
    EXPECT_NEAR(other->Rect().anchoredPosition.x, 100, 0.01);
    engine.StepSeconds(0.25);
    EXPECT_NEAR(other->Rect().anchoredPosition.x, 50, 0.5) << "on its way back";
    engine.StepSeconds(0.25);
    EXPECT_FLOAT_EQ(other->Rect().anchoredPosition.x, 0);
    EXPECT_THAT(calls, ElementsAre("yoyo"));

    auto endless = tween::Rotate(*other, 360, 0.1f).SetLoops(-1).OnComplete(Note("never"));
    // Twenty passes of 0.1 s, with no completion after any of them; the handle stays active until
    // it is killed, and the kill does not count as completing.
    engine.StepSeconds(2);
    EXPECT_TRUE(endless.IsActive());
    endless.Kill();
    EXPECT_FALSE(endless.IsActive());
    EXPECT_THAT(calls, ElementsAre("yoyo"));
}

TEST_F(TweenTest, ATweenDiesWithItsTargetOrLinkAndNeverCallsBack) {
    GameObject* child = GameObject::Create("Child", object);
    auto* veil = child->AddComponent<Veil>();
    GameObject* owner = GameObject::Create("Owner");
    GameObject* keeper = GameObject::Create("Keeper");
    auto* keeperVeil = keeper->AddComponent<Veil>();
    float value = 0;
    // Four ways to lose a tween: its target object dies, its target component goes with a
    // destroyed parent, its linked object dies while the target lives, or the component alone is
    // destroyed while its object stays.
    auto move = tween::MoveAnchoredX(*object, 100, 1).OnComplete(Note("move"));
    auto fade = tween::Fade(*veil, 0, 1).OnComplete(Note("fade"));
    auto linked =
        tween::Value(*keeper, 0, 1, 1, [&](float v) { value = v; }).SetLink(*owner).OnComplete(Note("value"));
    auto component = tween::Fade(*keeperVeil, 0, 1).OnComplete(Note("component"));
    engine.StepSeconds(0.5);

    engine::Destroy(object);  // takes the child and its component along
    engine::Destroy(owner);
    engine::Destroy(keeperVeil);
    // Read after the destruction but before the next step, so one more call of the setter would
    // move the value past it.
    const float reached = value;
    engine.StepSeconds(1);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(linked.IsActive());
    EXPECT_FALSE(component.IsActive());
    EXPECT_FLOAT_EQ(value, reached) << "the setter is not called after its link died";
}

TEST_F(TweenTest, KillByIdAndByTarget) {
    GameObject* other = GameObject::Create("Other");
    auto* veil = object->AddComponent<Veil>();
    tween::MoveAnchoredX(*object, 100, 1).SetId(1).OnComplete(Note("a"));
    tween::MoveAnchoredY(*other, 100, 1).SetId(1).OnComplete(Note("b"));
    tween::Scale(*other, 2, 1).SetId(2).OnComplete(Note("c"));
    tween::Fade(*veil, 0, 1).OnComplete(Note("fade"));
    engine.StepFrame();
    EXPECT_EQ(tween::Kill(1), 2);
    EXPECT_EQ(tween::Kill(1), 0) << "already gone";
    EXPECT_TRUE(tween::IsTweening(*other));
    // One, not two: the move on the same object has already gone with id 1, which leaves the
    // scale.
    EXPECT_EQ(tween::KillTarget(*other), 1);
    EXPECT_FALSE(tween::IsTweening(*other));
    EXPECT_EQ(tween::KillTarget(*object), 0) << "the fade's target is the component, not the object";
    EXPECT_TRUE(tween::IsTweening(*veil));
    engine.StepSeconds(1);
    // The fade has neither an id nor the object as its target, so it outlives all the kills and
    // completes.
    EXPECT_THAT(calls, ElementsAre("fade"));
}

TEST_F(TweenTest, UnscaledTweensRunWhenTheTimeScaleIsZero) {
    GameObject* other = GameObject::Create("Other");
    engine::Time::SetTimeScale(0);
    tween::MoveAnchoredX(*object, 100, 0.5f).SetUnscaled().OnComplete(Note("unscaled"));
    tween::MoveAnchoredX(*other, 100, 0.5f).OnComplete(Note("scaled"));
    engine.StepSeconds(1);
    EXPECT_FLOAT_EQ(object->Rect().anchoredPosition.x, 100);
    EXPECT_FLOAT_EQ(other->Rect().anchoredPosition.x, 0);
    EXPECT_THAT(calls, ElementsAre("unscaled"));
    engine::Time::SetTimeScale(2);
    // At scale 2, 0.25 s on the clock are 0.5 s of game time, the full length of the scaled tween,
    // which had stood still until now.
    engine.StepSeconds(0.25);
    EXPECT_THAT(calls, ElementsAre("unscaled", "scaled"));
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    GameObject* other = GameObject::Create("Other");
    // The callback changes the set of tweens while the engine is stepping through it: it removes
    // one that is still running and adds another. Neither may upset the step in progress.
    tween::Value(*object, 0, 1, 0.1f, [](float) {}).OnComplete([&] {
        tween::KillTarget(*other);
        tween::MoveAnchoredX(*object, 50, 0.1f).SetEase(tween::Ease::Linear).OnComplete(Note("second"));
    });
    tween::Scale(*other, 2, 0.2f).OnComplete(Note("killed"));
    engine.StepFrame(0.1);
    EXPECT_FLOAT_EQ(object->Rect().anchoredPosition.x, 0) << "a tween started in a step waits for the next";
    engine.StepFrame(0.05);
    // 0.05 s of a 0.1 s move to 50 gives 25; had the tween also used the frame it was created in,
    // it would be at its target already.
    EXPECT_FLOAT_EQ(object->Rect().anchoredPosition.x, 25);
    engine.StepSeconds(0.2);
    EXPECT_THAT(calls, ElementsAre("second"));
}

}  // namespace
}  // namespace enginetest
