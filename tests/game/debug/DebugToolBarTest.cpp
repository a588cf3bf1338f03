// The time-scale toolbar: each button sets the speed of game time and marks itself.
#include <gtest/gtest.h>

#include "game/episode/NarrativeCanvas.h"

#include "GameTest.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/helpers/TimingExtensions.h"
#include "game/core/hub/App.h"
#include "game/debug/DebugToolBar.h"

namespace {

// Puts the toolbar into a running scene, taps its buttons and checks the time scale, the button
// backgrounds and the curtain that leads home. The two colours here are those of a marked and an
// unmarked button and have to match the toolbar's own. The last test leaves the fixture aside and
// loads the episode scene, to see whether it brings the toolbar along by itself.
constexpr engine::Color Green = engine::Color::FromBytes(0x4C, 0xD9, 0x64);
constexpr engine::Color White = engine::Color::FromBytes(0xFF, 0xFF, 0xFF);

class DebugToolBarTest : public GameTest {
protected:
    void SetUp() override {
        StartIn("testDownload");
        // The copy's name ends in "(Clone)", which the paths in this fixture depend on.
        engine.Instantiate("Core/DebugToolBar", engine::GameObject::Find("Canvas"));
        engine.StepFrame();
        bar = engine::GameObject::Find("Canvas/DebugToolBar(Clone)")->GetComponent<DebugToolBar>();
        ASSERT_NE(bar, nullptr);
    }
    void Press(const char* button) {
        ASSERT_TRUE(engine.Tap(std::string("Canvas/DebugToolBar(Clone)/Bar/") + button));
    }

    DebugToolBar* bar = nullptr;
};

TEST_F(DebugToolBarTest, EachSpeedButtonSetsTheTimeScaleAndMarksOnlyItself) {
    // Each press also has to clear the mark of the one before. Play follows Stop, which shows that
    // a scale of 0 can be left again.
    const std::pair<const char*, float> cases[] = {{"Fast", 5}, {"Turtle", 0.1f}, {"Stop", 0}, {"Play", 1}};
    for (const auto& [button, scale] : cases) {
        Press(button);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), scale) << button;
        const std::pair<const char*, engine::ui::Image*> backgrounds[] = {{"Play", bar->playBG.Get()},
                                                                          {"Stop", bar->stopBG.Get()},
                                                                          {"Turtle", bar->turtlePlayBG.Get()},
                                                                          {"Fast", bar->fastPlayBG.Get()}};
        for (const auto& [name, image] : backgrounds) {
            // Comparing through string_view compares the text; two plain char pointers would
            // compare addresses.
            EXPECT_EQ(image->color, std::string_view(name) == button ? Green : White)
                << button << ": " << name;
        }
    }
}

TEST_F(DebugToolBarTest, StoppedTimeHoldsGameTimeWaitsUntilPlayIsPressed) {
    bool done = false;
    // The wait counts game time. Three seconds at scale 0 add nothing to it, so the full second is
    // still due when Play is pressed, and the 1.1 seconds after that cover it.
    TimingExtensions::DoAfterSeconds(*bar, 1.0f, [&done] { done = true; });
    Press("Stop");
    engine.StepSeconds(3);
    EXPECT_FALSE(done);
    Press("Play");
    engine.StepSeconds(1.1);
    EXPECT_TRUE(done);
}

TEST_F(DebugToolBarTest, GoingHomeRestoresTheSpeedSoThatTheCurtainCanLift) {
    // Starts from a scale of 0, the one at which a wait in game time would never end.
    Press("Stop");
    Press("Home");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    ASSERT_NE(ScreenLoader::IsOpen(), nullptr);
    EXPECT_EQ(ScreenLoader::IsOpen()->sceneName, "2_MyLibrary");
    EXPECT_FALSE(ScreenLoader::IsOpen()->manualFadeOut);
}

// The episode scene carries the toolbar through its slot, only in the hub's debug mode.
TEST(DebugToolSlotTest, TheEpisodeSceneCarriesTheToolbarOnlyInDebugMode) {
    for (const bool debugMode : {true, false}) {
        SCOPED_TRACE(debugMode);
        // Opens up the protected helpers of GameTest and supplies the TestBody that gtest demands.
        // Each round builds its own, so nothing carries over inside the fixture; gtest does not
        // call SetUp or TearDown on it.
        struct Run : GameTest {
            void TestBody() override {}
            using GameTest::engine;
            using GameTest::StartIn;
        } run;
        run.StartIn("2_MyLibrary");  // start-up clears the flag; the launch sets it afterwards
        App::_debugModeEnabled = debugMode;
        // Episode 2: the opening cutscene of episode 1 would hide the canvas at once.
        NarrativeCanvas::sharedParams = NarrativeCanvas::NarrativeCanvasParams::SetupFromBookEpisode(1, 2);
        // The flag and the shared parameters have to be in place before this start, as the scene
        // takes both from there.
        run.StartIn("MV_Narrative");
        run.engine.StepFrame();
        // Compares presence with the flag, so one check covers both the shown and the absent
        // toolbar.
        EXPECT_EQ(
            engine::GameObject::Find("Canvas/NarrativeCanvas/DebugTools/DebugToolBar(Clone)") != nullptr,
            debugMode);
    }
}

}  // namespace
