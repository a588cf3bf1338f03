/*
 * Checks that loading the launch scene initializes the app and its runner.
 */
#include "GameTest.h"
#include "game/core/App.h"

class HubTest : public GameTest {};

TEST_F(HubTest, LaunchSceneBuildsTheCoreObject) {
    ASSERT_TRUE(engine.LoadScene("1_Launch"));
    EXPECT_TRUE(App::isInitialized);
    EXPECT_NE(App::GetRunner(), nullptr);
}
