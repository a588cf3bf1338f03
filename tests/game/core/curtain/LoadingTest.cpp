// The waiting label of the curtain: one, two, three dots, then one again; each activation
// starts from one dot.
#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "game/core/curtain/Loading.h"

class LoadingTest : public engine::testing::EngineTest {};

// The label moves on by one dot after each delay, and after three it goes back to one.
TEST_F(LoadingTest, CyclesItsDotsAndStartsAgainFromOneWhenShownAgain) {
    engine::GameObject* curtain = engine.Instantiate("Core/ScreenLoader");
    ASSERT_NE(curtain, nullptr);
    engine::GameObject& label = *curtain->FindChild("Loading");
    // The delay is read from the loaded component, so the test holds when its value is changed.
    const float delay = label.GetComponent<Loading>()->delay;
    const std::string path = curtain->Name() + "/Loading";
    EXPECT_EQ(engine.LabelText(path), "Loading.");
    // The extra 0.01 puts the clock just past the first change. The later steps of exactly one
    // delay keep that margin, so each brings one change.
    engine.StepSeconds(delay + 0.01);
    EXPECT_EQ(engine.LabelText(path), "Loading..");
    engine.StepSeconds(delay);
    EXPECT_EQ(engine.LabelText(path), "Loading...");
    engine.StepSeconds(delay);
    EXPECT_EQ(engine.LabelText(path), "Loading.");
    engine.StepSeconds(delay);
    EXPECT_EQ(engine.LabelText(path), "Loading..");

    // The label is hidden while it shows two dots, so the single dot seen on return can't be left
    // over.
    label.SetActive(false);
    engine.StepSeconds(delay * 2);
    label.SetActive(true);
    EXPECT_EQ(engine.LabelText(path), "Loading.");
    engine.StepSeconds(delay + 0.01);
    EXPECT_EQ(engine.LabelText(path), "Loading..");
}
