// The scene curtain on the fake clock, across real scene changes: when the scene loads,
// when the curtain lifts (by itself or when the new scene says so) and when it goes; a
// curtain opened over another.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GameTest.h"
#include "engine/scenes/SceneManager.h"
#include "engine/time/Time.h"
#include "game/core/curtain/ScreenLoader.h"

namespace {

// Length of one fake-clock frame, used as the tolerance on measured times: the tests look at the
// curtain only between frames, so a duration can come out up to a frame off.
constexpr double Frame = 1.0 / 60;

}  // namespace

class ScreenLoaderTest : public GameTest {
protected:
    void SetUp() override {
        StartIn("1_Launch");
        engine.StepFrame();
        // Subscribing after the launch scene's first frame keeps its own load out of the record,
        // so loaded stays empty until a test changes scene.
        engine::SceneManager::SceneLoaded().Subscribe([this](const std::string& scene) {
            loadedAt = engine::Time::TotalTime();
            loaded = scene;
            auto* curtain = ScreenLoader::IsOpen();
            // The state is read inside the callback because the curtain may have moved on by the
            // time the test gets control back.
            stateAtLoad = curtain && curtain->anim ? std::string(curtain->anim->CurrentState()) : "(none)";
        });
    }

    // A missing or destroyed curtain, or one without an animator, reads as "(none)", so a
    // comparison fails with a readable text instead of a null access.
    std::string State(const engine::Ref<ScreenLoader>& curtain) {
        return curtain && curtain->anim ? std::string(curtain->anim->CurrentState()) : "(none)";
    }

    // Steps frames while the condition holds (at most 10 s); the game time it took.
    template <class Condition>
    double StepWhile(Condition condition) {
        const double start = engine::Time::TotalTime();
        // The condition is tested before each step, so one that is already false costs no frame
        // and gives 0. The cap of 600 frames at 1/60 s ends a wait that would otherwise hang the
        // test.
        for (int frame = 0; frame < 600 && condition(); ++frame) engine.StepFrame();
        return engine::Time::TotalTime() - start;
    }

    std::string loaded;
    std::string stateAtLoad;
    double loadedAt = -1;
};

TEST_F(ScreenLoaderTest, CoversTheOldSceneLoadsTheNewOneAndLiftsByItself) {
    const double openedAt = engine::Time::TotalTime();
    ScreenLoader::Open("2_MyLibrary", false);
    // A Ref turns false when its object is destroyed, which is how the tests below notice the
    // curtain's removal.
    const engine::Ref<ScreenLoader> curtain = ScreenLoader::IsOpen();
    ASSERT_TRUE(curtain);
    EXPECT_EQ(curtain->Owner().Name(), "ScreenLoader");
    EXPECT_EQ(curtain->sceneName, "2_MyLibrary");
    EXPECT_EQ(State(curtain), "in");
    // Both durations are copied now because timeOut is compared after the curtain has been
    // destroyed.
    const double timeIn = curtain->timeIn, timeOut = curtain->timeOut;

    StepWhile([&] { return loaded.empty(); });
    EXPECT_EQ(loaded, "2_MyLibrary");
    EXPECT_NEAR(loadedAt - openedAt, timeIn, Frame);
    EXPECT_EQ(stateAtLoad, "out");  // started at the end of the frame that asked for the load
    ASSERT_TRUE(curtain);           // it survives the change it makes
    EXPECT_TRUE(curtain->Owner().IsPersistent());
    EXPECT_EQ(App::GetRunner()->id, "2_MyLibrary");

    // The exit started in the frame that loaded the scene, so the wait from here to removal should
    // be one timeOut.
    const double gone = StepWhile([&] { return static_cast<bool>(curtain); });
    EXPECT_NEAR(gone, timeOut, Frame);
    EXPECT_EQ(ScreenLoader::IsOpen(), nullptr);
}

TEST_F(ScreenLoaderTest, WithManualFadeOutItStaysUntilTheNewSceneLiftsIt) {
    ScreenLoader::FadeOut();                  // no curtain: nothing happens
    ScreenLoader::Open("Placeholder", true);  // a scene that does not lift it itself
    const engine::Ref<ScreenLoader> curtain = ScreenLoader::IsOpen();
    const double timeOut = curtain->timeOut;
    StepWhile([&] { return loaded.empty(); });
    // Three seconds pass after the load with no call to FadeOut, and the curtain has to stay in
    // its entry state for all of them.
    engine.StepSeconds(3);
    ASSERT_TRUE(curtain);
    EXPECT_EQ(State(curtain), "in");

    ScreenLoader::FadeOut();
    // The new state is looked for after one frame, and the removal is timed from there, which the
    // one-frame tolerance covers.
    engine.StepFrame();
    EXPECT_EQ(State(curtain), "out");
    const double gone = StepWhile([&] { return static_cast<bool>(curtain); });
    EXPECT_NEAR(gone, timeOut, Frame);
}

TEST_F(ScreenLoaderTest, OpeningOverAnEnteringCurtainReplacesItAndLoadsAtOnce) {
    ScreenLoader::Open("1_Launch", false);
    const engine::Ref<ScreenLoader> first = ScreenLoader::IsOpen();
    // Three frames are 0.05 s, short enough that the first curtain is still entering. The
    // assertion after it guards that premise: its load must not have happened yet.
    engine.StepFrames(3);
    ASSERT_TRUE(loaded.empty());

    ScreenLoader::Open("2_MyLibrary", false);
    // No frame is stepped between the second Open and this check, so the first curtain must count
    // as destroyed within the call.
    EXPECT_FALSE(first);
    const engine::Ref<ScreenLoader> second = ScreenLoader::IsOpen();
    ASSERT_TRUE(second);  // the new one, not the dying one
    // The replacement starts in "still", already covering the screen, so it has no entry to wait
    // for and its load comes with the next frame.
    EXPECT_EQ(State(second), "still");
    engine.StepFrame();
    EXPECT_EQ(loaded, "2_MyLibrary");
    ASSERT_TRUE(second);
    EXPECT_EQ(State(second), "out");  // no second entry
    engine.StepSeconds(second->timeOut + 0.1);
    EXPECT_FALSE(second);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "2_MyLibrary");
}

TEST_F(ScreenLoaderTest, ItsRigClosesTheDrapesInInAndOpensThemInOutWhileTheHeartBeats) {
    ScreenLoader::Open("2_MyLibrary", false);
    const engine::Ref<ScreenLoader> curtain = ScreenLoader::IsOpen();
    ASSERT_TRUE(curtain && curtain->curtainSkeleton);
    // The reference is used again after the scene change, which works because the curtain, and its
    // rig with it, outlives that change.
    skeleton::SkeletonGraphicMultiObject& rig = *curtain->curtainSkeleton;
    ASSERT_TRUE(rig.IsValid());
    const auto* entry = rig.GetAnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation->name, "in");
    EXPECT_FLOAT_EQ(entry->timeScale, curtain->speedIn);
    // This is a reference to the live bone, so later checks see it move, while closed comes from
    // the skeleton's data and gives the resting place. Open is 640 units to the left of it.
    const auto& drape = rig.GetSkeleton()->Bones()[rig.GetSkeleton()->Data().FindBone("drape_l")];
    const float closed = rig.GetSkeleton()->Data().bones[rig.GetSkeleton()->Data().FindBone("drape_l")].x;
    EXPECT_NEAR(drape.x, closed - 640, 1) << "the first frame shows the drapes open";
    // The heart plays on track 2, apart from the drapes on track 0, so changing from "in" to "out"
    // need not interrupt it.
    ASSERT_NE(rig.GetAnimationState()->GetCurrent(2), nullptr);
    EXPECT_EQ(rig.GetAnimationState()->GetCurrent(2)->animation->name, "heart");
    for (auto* renderer : rig.CanvasRenderers()) {
        EXPECT_TRUE(renderer->GetMaterial().mainTexture) << "paged in by the curtain's pager";
        EXPECT_EQ(renderer->GetMaterial().shader, "Skeleton/Graphic");
    }

    // Half the entry time should leave half of the 640 units to go, that is 320. The tolerance of
    // 40 leaves room for easing and frame rounding.
    engine.StepSeconds(curtain->timeIn / 2);
    EXPECT_NEAR(drape.x, closed - 320, 40) << "half-way in";
    // The picture is written when the environment variable names a folder; without it the test
    // checks the same things.
    if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR"))
        engine.Screenshot(std::string(dir) + "/curtain_half_in.png");

    StepWhile([&] { return loaded.empty(); });
    engine.StepFrame();
    ASSERT_TRUE(curtain);
    // The entry is fetched again because the earlier pointer belongs to the "in" animation, which
    // has been replaced on the track.
    entry = rig.GetAnimationState()->GetCurrent(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->animation->name, "out");
    EXPECT_FLOAT_EQ(entry->timeScale, curtain->speedOut);
}
