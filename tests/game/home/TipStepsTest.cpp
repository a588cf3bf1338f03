// The chained tip steps of the settings hub, driven by hand: nothing in the game delivers
// their reports.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/home/FTUE_HUBRestart.h"
#include "game/home/FTUE_HUBSelect.h"
#include "support/CatalogueFixture.h"

namespace {

// Builds a small object tree holding two linked steps and plays both to their end, handing in each
// report that moves a step on. The first step shows its tip and lifts the hub button, and the
// second walks through two tips in turn. Completing the first activates the second, so the reports
// have to come in this order.
class TipStepsTest : public gametest::CatalogueTest {};

TEST_F(TipStepsTest, TheHubStepsFocusTheButtonThenWalkTheRestartTipsAndStoreTheMark) {
    engine::GameObject* root = engine::GameObject::Create("Tips");
    root->AddComponent<engine::ui::Canvas>();
    engine::GameObject* button = engine::GameObject::Create("HubButton", root);
    engine::GameObject* selectObject = engine::GameObject::Create("Select", root);
    engine::GameObject* restartObject = engine::GameObject::Create("Restart", root);
    // Switched off before the chain runs, so that finding it active later proves the first step's
    // completion started it.
    restartObject->SetActive(false);
    restartObject->AddComponent<engine::ui::Canvas>();
    auto* restart = restartObject->AddComponent<FTUE_HUBRestart>();
    restart->tutorialTipReset1 = engine::GameObject::Create("Tip1", restartObject);
    restart->tutorialTipReset2 = engine::GameObject::Create("Tip2", restartObject);
    auto* select = selectObject->AddComponent<FTUE_HUBSelect>();
    select->dayButton = button;
    select->tutorialTipDay = engine::GameObject::Create("Tip", selectObject);
    select->FTUE_SelectDay = engine::GameObject::Create("Marker", selectObject);
    select->tutorialTipDay->SetActive(false);
    select->nextStep = restart;

    engine.StepFrame();
    EXPECT_TRUE(select->tutorialTipDay->ActiveSelf());
    ASSERT_TRUE(button->GetComponent<engine::ui::Canvas>()) << "lifted above the backdrop";
    EXPECT_EQ(button->GetComponent<engine::ui::Canvas>()->sortOrder, FTUE_Runner::kFocusSortOrder);
    EXPECT_FALSE(select->OnEvent("HUB", "close"));
    EXPECT_FALSE(select->OnStart());

    EXPECT_TRUE(select->OnEvent("HUB", "open"));
    engine.StepFrame();
    EXPECT_TRUE(select->isCompleted());
    EXPECT_FALSE(selectObject->ActiveSelf());
    // The button had no canvas of its own, so completion has to take away the one added for the
    // lift.
    EXPECT_FALSE(button->GetComponent<engine::ui::Canvas>());
    ASSERT_TRUE(restartObject->ActiveSelf()) << "the next step started";
    EXPECT_TRUE(restart->tutorialTipReset1->ActiveSelf());
    EXPECT_FALSE(restart->tutorialTipReset2->ActiveSelf());

    EXPECT_TRUE(restart->OnEvent("HUB", "close"));
    EXPECT_TRUE(restart->tutorialTipReset2->ActiveSelf());
    // The click stores the mark at once, but completion follows about half a second later; 0.6
    // seconds of game time gets past that delay.
    restart->OnClickPanel();
    EXPECT_EQ(Save().FTUE_Restart(), 1);
    EXPECT_FALSE(restart->isCompleted()) << "half a second later";
    engine.StepSeconds(0.6);
    EXPECT_TRUE(restart->isCompleted());
    EXPECT_FALSE(restartObject->ActiveSelf());
}

}  // namespace
