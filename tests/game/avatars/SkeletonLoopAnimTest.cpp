/*
 * Checks that SkeletonLoopAnim starts its configured animation when its object is enabled, loops
 * it on a track of the sibling skeleton graphic and starts it anew after a disable. Looping()
 * builds the object and Playing() reads the track entry, whose address tells a restart from an
 * animation left running.
 */
#include "game/avatars/SkeletonLoopAnim.h"

#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/ui/Canvas.h"

namespace gametest {
namespace {

class SkeletonLoopAnimTest : public GameTest {
protected:
    // The curtain's rig with a loop of its heart, as the curtain template has it.
    SkeletonLoopAnim* Looping() {
        auto* root = engine::GameObject::Create("Screen");
        root->AddComponent<engine::ui::Canvas>();
        auto* object = engine::GameObject::Create("Rig", root);
        // Kept inactive until the graphic is initialised and the loop's fields are set, because
        // enabling is what starts the animation.
        object->SetActive(false);
        auto* graphic = object->AddComponent<skeleton::SkeletonGraphicMultiObject>();
        graphic->skeletonDataAsset = "Core/ScreenLoaderRig/Curtain";
        EXPECT_TRUE(graphic->Initialize());
        auto* loop = object->AddComponent<SkeletonLoopAnim>();
        loop->LoopAnimation = "heart";
        loop->timeScale = 1.5f;
        object->SetActive(true);
        engine.StepFrame();
        return loop;
    }
    static skeleton::TrackEntry* Playing(SkeletonLoopAnim& loop) {
        return loop.GetComponent<skeleton::SkeletonGraphicMultiObject>()->GetAnimationState()->GetCurrent(2);
    }
};

TEST_F(SkeletonLoopAnimTest, LoopsItsAnimationOnItsTrackAndRestartsWhenShownAgain) {
    SkeletonLoopAnim& loop = *Looping();
    EXPECT_EQ(loop.playingNow, "heart");
    skeleton::TrackEntry* entry = Playing(loop);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->loop);
    EXPECT_FLOAT_EQ(entry->timeScale, 1.5f);

    EXPECT_FALSE(loop.PlayAnim("heart")) << "already playing: no restart";
    EXPECT_EQ(Playing(loop), entry);

    // No frame is stepped in between: the new entry must be there as soon as SetActive returns.
    loop.Owner().SetActive(false);
    loop.Owner().SetActive(true);
    EXPECT_NE(Playing(loop), entry) << "re-enabled: started again";
    EXPECT_EQ(loop.playingNow, "heart");

    // An unknown name returns true, but playingNow keeps the earlier animation.
    EXPECT_TRUE(loop.PlayAnim("missing")) << "asked of the graphic all the same";
    EXPECT_EQ(loop.playingNow, "heart");
}

TEST_F(SkeletonLoopAnimTest, WithoutAGraphicItPlaysNothing) {
    auto* loop = engine::GameObject::Create("Bare")->AddComponent<SkeletonLoopAnim>();
    EXPECT_FALSE(loop->PlayAnim("heart"));
    EXPECT_EQ(loop->playingNow, "");
}

}  // namespace
}  // namespace gametest
