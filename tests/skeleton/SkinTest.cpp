/*
 * Checks how skins turn a slot's attachment name into the attachment to draw. The slot stores just
 * a name; AttachmentOf looks it up in the current skin, then in the default skin, and gives null
 * if neither has it. Skins can also be merged, and found by name with or without regard to case.
 */
#include <gtest/gtest.h>

#include "skeleton/Skeleton.h"
#include "support/FixtureRig.h"

namespace skeletontest {
namespace {

constexpr int kBackSlot = 0, kMouthSlot = 2;

TEST(SkinTest, ASlotLooksInTheSkinThenTheDefaultSkinThenShowsNothing) {
    auto data = FixtureRig();
    skeleton::Skeleton rig(data);
    // Setting a name is not checked against the skins, so it may name something the current one
    // lacks.
    rig.Slots()[kMouthSlot].attachment = "mouth_happy";
    EXPECT_EQ(rig.AttachmentOf(kMouthSlot), nullptr) << "the default skin has no happy mouth";
    ASSERT_TRUE(rig.SetSkin("happy"));
    ASSERT_NE(rig.AttachmentOf(kMouthSlot), nullptr);
    EXPECT_EQ(rig.AttachmentOf(kMouthSlot)->region, "mouth_happy");
    EXPECT_EQ(rig.AttachmentOf(kBackSlot)->region, "back") << "from the default skin";
    EXPECT_FALSE(rig.SetSkin("HAPPY")) << "exact names only";
}

TEST(SkinTest, CombinedSkinsLetTheLaterEntryWin) {
    auto data = FixtureRig();
    auto combined = std::make_shared<skeleton::Skin>("fullSkin");
    combined->AddSkin(*data->FindSkin("happy"));
    combined->AddSkin(*data->FindSkin("red"));
    // Both skins have a happy mouth. The second replaces the first's entry and adds a back, which
    // makes two entries and not three.
    EXPECT_EQ(combined->Size(), 2u);
    skeleton::Skeleton rig(data);
    rig.SetSkin(combined);
    rig.Slots()[kMouthSlot].attachment = "mouth_happy";
    EXPECT_EQ(rig.AttachmentOf(kMouthSlot)->region, "mouth_red");
    EXPECT_EQ(rig.AttachmentOf(kBackSlot)->region, "back_red");
}

TEST(SkinTest, TheInsensitiveLookupFindsTheFirstEqualIgnoringCaseAndRefusesAnEmptyName) {
    auto data = FixtureRig();
    auto found = data->FindSkinInsensitive("HaPPy");
    ASSERT_TRUE(found);
    EXPECT_EQ(found.value(), data->FindSkin("happy"));
    // An unknown name is a success holding null, while an empty name is a failure, so callers have
    // to tell the two apart.
    auto missing = data->FindSkinInsensitive("blindfold");
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing.value(), nullptr);
    auto empty = data->FindSkinInsensitive("");
    ASSERT_FALSE(empty);
    EXPECT_EQ(empty.error(), "skinName cannot be null.");
}

}  // namespace
}  // namespace skeletontest
