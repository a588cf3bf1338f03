/*
 * Plays the fixture rig's animations through an AnimationState and checks the bone rotations, slot
 * attachments and slot colours that land on a Skeleton. The state holds tracks and their entries,
 * and the skeleton holds the pose; they meet when Apply writes the one onto the other. A change to
 * a track therefore shows on the skeleton after the next Apply, which is why several tests take a
 * step of zero seconds. Expected angles come from the animations' keys and from how far a mix has
 * run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "support/FixtureRig.h"

namespace skeletontest {
namespace {

using skeleton::AnimationState;
using skeleton::MixBlend;
using skeleton::Skeleton;

// Positions in the rig's lists, which follow file order: root is bone 0 and arm bone 1; back, arm
// and mouth are slots 0, 1 and 2. Reordering the fixture breaks these.
constexpr int kArmBone = 1;
constexpr int kArmSlot = 1, kMouthSlot = 2;

class AnimationTest : public ::testing::Test {
protected:
    // Declared first because members are initialised in declaration order and both the skeleton
    // and the state are built from it.
    std::shared_ptr<const skeleton::SkeletonData> data = FixtureRig();
    Skeleton skeleton{data};
    AnimationState state{data};

    // The order matters: time moves first, then the pose for that time is written, then world
    // transforms are worked out from the new local values. Without the last call a bone's world
    // would still belong to the previous pose.
    void Step(float seconds) {
        state.Update(seconds);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
    float ArmRotation() const { return skeleton.Bones()[kArmBone].rotation; }
    // An empty attachment becomes "(none)", so a slot showing nothing can be compared as text like
    // the others.
    std::string Mouth() const { return skeleton.Slots()[kMouthSlot].attachment.value_or("(none)"); }
};

TEST_F(AnimationTest, BetweenRotateKeysTheArmTurnsItsAttachmentAboutTheBone) {
    ASSERT_TRUE(state.SetAnimation(0, "turn", false));
    Step(0.5f);
    EXPECT_FLOAT_EQ(ArmRotation(), 45);
    // The arm's far end (150, 0 in setup) swings round the bone's origin at (100, 0).
    const skeleton::Bone& arm = skeleton.Bones()[kArmBone];
    // The point is in the arm's own space, 100 units along the bone. Turned by 45 degrees and
    // moved to the bone's origin it lands near (170.71, 70.71).
    const engine::Vector2 tip = arm.world.Apply({100, 0});
    EXPECT_NEAR(tip.x, 100 + 100 * std::cos(M_PI / 4), 1e-3);
    EXPECT_NEAR(tip.y, 100 * std::sin(M_PI / 4), 1e-3);
    // Brings the total to 2.5 s, past the end of an animation that does not loop.
    Step(2);
    EXPECT_FLOAT_EQ(ArmRotation(), 90) << "a finished entry holds its last pose";
}

TEST_F(AnimationTest, AttachmentKeysHoldAndColourKeysMoveLinearlyOrStep) {
    ASSERT_TRUE(state.SetAnimation(0, "smile", false));
    Step(0.25f);
    EXPECT_EQ(Mouth(), "mouth_idle");
    // The colour is already partway at 0.25 s, while the mouth keeps the attachment of its earlier
    // key until the next key's time is reached.
    EXPECT_NEAR(skeleton.Slots()[kMouthSlot].color.r, 0.75f, 1e-4);
    Step(0.5f);
    EXPECT_EQ(Mouth(), "mouth_happy");
    Step(0.75f);  // 1.5 s: the stepped black key holds until the red one
    EXPECT_FLOAT_EQ(skeleton.Slots()[kMouthSlot].color.r, 0);
    ASSERT_TRUE(state.SetAnimation(0, "hide", false));
    // No time passes, but the new entry still has to be applied before the slot changes.
    Step(0);
    EXPECT_EQ(Mouth(), "(none)");
}

TEST_F(AnimationTest, ACrossfadeIsHalfwayHalfwayThroughItsMix) {
    ASSERT_TRUE(state.SetAnimation(0, "hold90", true));
    Step(0.1f);
    auto entry = state.SetAnimation(0, "hold30", true);
    ASSERT_TRUE(entry);
    // The entry returned is the live one on the track, so its mix can be set after SetAnimation,
    // as long as that comes before the next step.
    entry.value()->mixDuration = 0.25f;
    Step(0.125f);
    // 0.125 s of a 0.25 s mix is one half: 90 + (30 - 90) * 0.5 = 60.
    EXPECT_NEAR(ArmRotation(), 60, 1e-3);
    Step(0.125f);
    EXPECT_NEAR(ArmRotation(), 30, 1e-3);
    EXPECT_FALSE(state.GetCurrent(0)->mixingFrom) << "the old entry goes once the mix is done";
}

TEST_F(AnimationTest, FirstMixesInFromTheSetupPoseReplaceFromThePoseBelow) {
    // Both cases are half mixed. First starts from the setup rotation of 0 and gives 30 * 0.5 =
    // 15; Replace starts from track 0's 90 and gives 60. Each pass builds its own state and rig,
    // so no pose carries over from the other blend.
    for (auto [blend, halfway] : {std::pair{MixBlend::First, 15.0f}, std::pair{MixBlend::Replace, 60.0f}}) {
        AnimationState tracks(data);
        Skeleton rig(data);
        ASSERT_TRUE(tracks.SetAnimation(0, "hold90", true));
        auto face = tracks.SetAnimation(1, "hold30", true);
        ASSERT_TRUE(face);
        face.value()->blend = blend;
        face.value()->mixDuration = 0.25f;
        tracks.Update(0.125f);
        tracks.Apply(rig);
        EXPECT_NEAR(rig.Bones()[kArmBone].rotation, halfway, 1e-3) << static_cast<int>(blend);
    }
}

TEST_F(AnimationTest, TheHighestTrackWinsAndClearingItBringsTheLowerBack) {
    ASSERT_TRUE(state.SetAnimation(0, "smile", true));
    // Track 1 stays empty, so the gap between the two tracks must not stop the higher one from
    // being applied.
    ASSERT_TRUE(state.SetAnimation(2, "hide", true));
    Step(0.6f);
    EXPECT_EQ(Mouth(), "(none)");
    state.ClearTrack(2);
    // ClearTrack changes the state alone; the skeleton keeps the hidden mouth until track 0 is
    // applied again.
    Step(0);
    EXPECT_EQ(Mouth(), "mouth_happy");
}

TEST_F(AnimationTest, TimeScaleZeroFreezesAnEntry) {
    auto entry = state.SetAnimation(0, "turn", false);
    ASSERT_TRUE(entry);
    Step(0.5f);
    entry.value()->timeScale = 0;
    // The arm reached 45 degrees in half a second, so at that rate 0.9 s would show 81. Staying at
    // 45 proves the entry's time stood still.
    Step(0.4f);
    EXPECT_FLOAT_EQ(ArmRotation(), 45);
}

TEST_F(AnimationTest, AnEmptiedTrackEndsAtOnceOrMixesOut) {
    ASSERT_TRUE(state.SetAnimation(1, "hold90", true));
    // With a mix of zero the track is emptied inside the call, with no Update needed.
    state.SetEmptyAnimation(1, 0);
    EXPECT_EQ(state.GetCurrent(1), nullptr);

    ASSERT_TRUE(state.SetAnimation(1, "hold90", true));
    Step(0);
    // The bone still holds 90 from the step before. Resetting it gives the mix a known pose below:
    // 90 * (1 - 0.25 / 0.5) = 45.
    skeleton.SetBonesToSetupPose();
    state.SetEmptyAnimation(1, 0.5f);
    state.Update(0.25f);
    state.Apply(skeleton);
    EXPECT_NEAR(ArmRotation(), 45, 1e-3) << "half mixed out over the setup pose";
    // The total is now 0.55 s, past the 0.5 s mix, so the track lets its entry go.
    Step(0.3f);
    EXPECT_EQ(state.GetCurrent(1), nullptr);
}

TEST_F(AnimationTest, AQueuedEntryStartsItsDelayAfterTheOneBefore) {
    ASSERT_TRUE(state.SetAnimation(0, "open", false));
    // The delay counts from the start of "open": at 1.3 s that entry is still current, and at 1.5
    // s the queued one has taken over.
    auto queued = state.AddAnimation(0, "open_idle", true, 1.4f);
    ASSERT_TRUE(queued);
    Step(1.3f);
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "open");
    Step(0.2f);
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "open_idle");
    EXPECT_FALSE(state.AddAnimation(0, "missing", false, 0));
}

TEST_F(AnimationTest, AMissingAnimationIsAFailureThatLeavesTheTrack) {
    ASSERT_TRUE(state.SetAnimation(0, "turn", false));
    auto missing = state.SetAnimation(0, "nope", true);
    ASSERT_FALSE(missing);
    // The failure carries the name asked for, and the entry already playing stays current.
    EXPECT_EQ(missing.error(), "no animation nope");
    EXPECT_EQ(state.GetCurrent(0)->animation->name, "turn");
}

}  // namespace
}  // namespace skeletontest
