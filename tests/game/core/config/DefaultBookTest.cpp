/*
 * Checks which book Config::DefaultBook picks for a player. The remote choice counts only if the
 * player is new, the launch scene is running and the loaded catalogue knows the book. Whatever is
 * picked goes into a preference and the save, and later calls return it.
 */
#include <gtest/gtest.h>

#include "GameTest.h"
#include "game/core/config/Config.h"
#include "game/core/content/LibraryData.h"
#include "game/core/save/Game.h"
#include "support/FreshPreferences.h"

namespace {

using DefaultBookTest = gametest::WithFreshPreferences<GameTest>;

TEST_F(DefaultBookTest, OnlyANewPlayerOnTheLaunchSceneGetsTheRemoteBookAndTheChoiceIsKept) {
    struct Case {
        const char* what;
        const char* scene;
        int gamesPlayed, landmark;
        const char* remote;
        bool catalogue;
        const char* book;
    };
    // The first row meets every condition, and each other row breaks one. Landmark 2 still counts
    // as new, 3 does not.
    const Case cases[] = {
        {"new player", "1_Launch", 0, 2, "marivane_2", true, "marivane_2"},
        {"played before", "1_Launch", 1, 0, "marivane_2", true, "marivane_1"},
        {"past the intro", "1_Launch", 0, 3, "marivane_2", true, "marivane_1"},
        {"a book not in the catalogue", "1_Launch", 0, 0, "sunreach_9", true, "marivane_1"},
        {"no catalogue yet", "1_Launch", 0, 0, "marivane_2", false, "marivane_1"},
        {"another scene", "2_MyLibrary", 0, 0, "marivane_2", true, "marivane_1"},
    };
    for (const Case& c : cases) {
        StartIn(c.scene);
        engine.StepFrame();
        Game& game = *App::Game();
        game.SetGamesPlayed(c.gamesPlayed);
        game.SetFTUE_Landmark(c.landmark);
        game.SetBookLast("marivane_1");
        if (c.catalogue) {
            ASSERT_TRUE(App::Library()->Init());
        } else {
            App::Library()->Unload();
        }
        Config::UpdateConfigRemote(std::string(R"({"Misc": {"defaultBook": ")") + c.remote + "\"}}");
        // The choice stored by the previous case would otherwise be returned again.
        engine::prefs::Shared().DeleteKey("TAVO2_Default_Book");

        EXPECT_EQ(Config::DefaultBook(), c.book) << c.what;
        EXPECT_EQ(engine::prefs::Shared().GetString("TAVO2_Default_Book"), c.book) << c.what;
        EXPECT_EQ(game.BookLast(), c.book) << c.what;
        // With five games played the remote book would now be refused, so in the first case only
        // the stored choice can still give marivane_2.
        game.SetGamesPlayed(5);
        EXPECT_EQ(Config::DefaultBook(), c.book) << c.what << ": kept once chosen";
    }
}

}  // namespace
