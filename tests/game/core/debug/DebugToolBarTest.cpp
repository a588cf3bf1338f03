// The time-scale toolbar: each button sets the speed of game time and marks itself.
#include <gtest/gtest.h>

#include "../../GameTest.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/TimingExtensions.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/debug/DebugToolBar.h"

namespace {

// Green marks the button whose speed is in force and white the other three.
constexpr engine::Color Green = engine::Color::FromBytes(0x4C, 0xD9, 0x64);
constexpr engine::Color White = engine::Color::FromBytes(0xFF, 0xFF, 0xFF);

class DebugToolBarTest : public GameTest {
protected:
    void SetUp() override {
        StartIn("testDownload");
        // The copy gets "(Clone)" added to its name, and the paths used to find the bar and tap
        // its buttons depend on that.
        engine.Instantiate("Core/DebugToolBar", engine::GameObject::Find("Canvas"));
        engine.StepFrame();
        bar = engine::GameObject::Find("Canvas/DebugToolBar(Clone)")->GetComponent<DebugToolBar>();
        // GoogleTest skips the test body after a fatal failure in SetUp, so the tests can use bar
        // without checking it.
        ASSERT_NE(bar, nullptr);
    }
    void Press(const char* button) {
        // A failed assertion here leaves Press but not the test that called it, so the checks
        // after the call still run.
        ASSERT_TRUE(engine.Tap(std::string("Canvas/DebugToolBar(Clone)/Bar/") + button));
    }

    DebugToolBar* bar = nullptr;
};

TEST_F(DebugToolBarTest, EachSpeedButtonSetsTheTimeScaleAndMarksOnlyItself) {
    // Each press follows another button's, so it also shows that the previous mark is cleared:
    // after "Turtle", "Fast" must be white again.
    const std::pair<const char*, float> cases[] = {{"Fast", 5}, {"Turtle", 0.1f}, {"Stop", 0}, {"Play", 1}};
    for (const auto& [button, scale] : cases) {
        Press(button);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), scale) << button;
        const std::pair<const char*, engine::ui::Image*> backgrounds[] = {{"Play", bar->playBG.Get()},
                                                                          {"Stop", bar->stopBG.Get()},
                                                                          {"Turtle", bar->turtlePlayBG.Get()},
                                                                          {"Fast", bar->fastPlayBG.Get()}};
        for (const auto& [name, image] : backgrounds) {
            // The string_view makes this a comparison of text; two const char pointers would be
            // compared by address.
            EXPECT_EQ(image->color, std::string_view(name) == button ? Green : White)
                << button << ": " << name;
        }
    }
}

TEST_F(DebugToolBarTest, StoppedTimeHoldsGameTimeWaitsUntilPlayIsPressed) {
    bool done = false;
    // The wait is one second of game time. At scale 0 the three stepped seconds add nothing to it,
    // so the full second is still due after Play and 1.1 s completes it.
    TimingExtensions::DoAfterSeconds(*bar, 1.0f, [&done] { done = true; });
    Press("Stop");
    engine.StepSeconds(3);
    EXPECT_FALSE(done);
    Press("Play");
    engine.StepSeconds(1.1);
    EXPECT_TRUE(done);
}

TEST_F(DebugToolBarTest, GoingHomeRestoresTheSpeedSoThatTheCurtainCanLift) {
    // Time is stopped first so that the restored scale of 1 can be credited to Home.
    Press("Stop");
    Press("Home");
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    ASSERT_NE(ScreenLoader::IsOpen(), nullptr);
    EXPECT_EQ(ScreenLoader::IsOpen()->sceneName, "2_MyLibrary");
    EXPECT_FALSE(ScreenLoader::IsOpen()->manualFadeOut);
}

}  // namespace
