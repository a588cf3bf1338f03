// Replays of an interrupted run (episode 3 of the sample book replaced by the test's own)
// through commands that open screens: the in-story shop sets its variable from the kept
// value without opening (and opens when there is none), a try-on is neither shown nor paid
// again but ends in the first run's look, and "openVilla" answers the recorded place on the
// ordinary buttons without building the map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EpisodeFixture.h"
#include "dialogue/compiler/Compiler.h"
#include "engine/prefs/Preferences.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/files/LocalFiles.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/shop/InGameShopManager.h"
#include "game/episode/stage/SwitchViewController.h"
#include "game/episode/villa/OpenVillaManager.h"

namespace {

constexpr const char* kShopScript = R"(title: S01_E003
---
anna: Hi
<<itemShop gifts>>
under the shop
-> stay
    <<set $s01003_pick to "stay">>
-> go
after {$s01003_gift}
-> a
-> b
<<exit>>
===
)";

constexpr const char* kTryOnScript = R"(title: S01_E003
---
<<scene EVENINGWEAR villa_night>>
me: Let me see.
<<tryOutfit_start EVENINGWEAR 2>>
-> *TRYOUTFIT*me_happy: I'll take it!
    <<tryOutfit_end BUY>>
    bought
-> me_idle: Not today.
    <<tryOutfit_end no>>
    not bought
after the try-on
-> a
-> b
<<exit>>
===
)";

constexpr const char* kVillaScript = R"(title: S01_E003
---
anna: Where to?
<<openVilla night>>
-> firepit: leo
    <<set $s01003_place to "firepit">>
-> pool: sam
    <<set $s01003_place to "pool">>
after {$s01003_place}
-> a
-> b
<<exit>>
===
)";

class ReplayedCommandsTest : public gametest::EpisodeTest {
protected:
    void SetUp() override {
        std::filesystem::copy(MARIVANE_RESOURCE_ROOT, root, std::filesystem::copy_options::recursive);
    }
    void UseScript(const std::string& source) {
        std::vector<dialogue::Diagnostic> diagnostics;
        const auto asset = dialogue::CompileToAsset({{"Narrative_S01_E003.dlg", source}},
                                                    dialogue::QuoteRule::Exact, &diagnostics);
        ASSERT_TRUE(asset);
        std::ofstream(root / "Books/BooksData/marivane_1/Narrative/Narrative_S01_E003.dlgc", std::ios::binary)
            << dialogue::WriteAsset(*asset);
        Start();
    }
    void RelaunchGame() {
        Relaunch();
        Start();
    }
    void Start() {
        engine::Resources::SetRoot(root);
        EpisodeTest::SetUp();
    }
    // Plays to the second option set and leaves it waiting, the first answered with `first`;
    // a replay shows only the second.
    void PlayToTheSecondChoice(int first, bool replay = false) {
        sets = 0;
        chooseOption = [this, first, replay](const auto&) { return sets++ == 0 && !replay ? first : -1; };
        Play(3);
        PlayOnAfterTheShortWaits();
    }
    // The commands' short waits look like the story's end to PlayOn: play on after them.
    void PlayOnAfterTheShortWaits() {
        for (int wait = 0; wait < 8; ++wait) {
            engine.StepSeconds(1);
            PlayOn();
        }
    }
    static bool ShopOpen() { return engine::FindObjectOfType<InGameShopManager>() != nullptr; }
    std::string Text(const char* name) { return Canvas()->varsRAM->GetValueNoLog(name).AsText(); }

    const std::filesystem::path root = engine.Folder() / "resources";
    int sets = 0;
};

TEST_F(ReplayedCommandsTest, TheShopIsNotOpenedAgainAndItsValueIsSetFromThePreference) {
    UseScript(kShopScript);
    PlayToTheSecondChoice(0);
    ASSERT_EQ(sets, 2);
    EXPECT_EQ(Text("$s01003_gift"), "rose");  // the first free item
    EXPECT_EQ(engine::prefs::Shared().GetString("$s01003_gift"), "rose");

    RelaunchGame();
    answerPopups = false;  // a shop would stop the replay in front
    PlayToTheSecondChoice(0, true);
    EXPECT_FALSE(ShopOpen());
    EXPECT_EQ(sets, 1);
    EXPECT_FALSE(Canvas()->runtimePlayback);
    EXPECT_EQ(Text("$s01003_gift"), "rose");
    EXPECT_EQ(Text("$s01003_pick"), "stay");
    EXPECT_EQ(lines.back(), "after rose");
}

TEST_F(ReplayedCommandsTest, WithoutAKeptValueTheReplayOpensTheShop) {
    UseScript(kShopScript);
    PlayToTheSecondChoice(0);
    engine::prefs::Shared().DeleteKey("$s01003_gift");
    RelaunchGame();
    answerPopups = false;
    PlayToTheSecondChoice(0, true);
    EXPECT_TRUE(ShopOpen());
    answerPopups = true;
    PlayOnAfterTheShortWaits();
    EXPECT_FALSE(ShopOpen());
    EXPECT_EQ(Text("$s01003_gift"), "rose");
    EXPECT_EQ(sets, 1);
}

TEST_F(ReplayedCommandsTest, AReplayedTryOnIsNotShownOrPaidAgainAndEndsInTheSameLook) {
    const struct {
        const char* what;
        int option;
        bool owned;
    } cases[] = {{"refused", 1, false}, {"bought", 0, true}};  // the purchase stays in the save
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        UseScript(kTryOnScript);
        Save().SetGems(100);
        Save().Save(true);
        PlayToTheSecondChoice(c.option);
        ASSERT_EQ(sets, 2);
        const int gems = Save().Gems();
        EXPECT_EQ(gems, c.owned ? 70 : 100);
        EXPECT_FALSE(SceneSkinManager::tryingPremiumOutfit);

        RelaunchGame();
        PlayToTheSecondChoice(c.option, true);
        EXPECT_EQ(sets, 1);
        EXPECT_FALSE(Canvas()->runtimePlayback);
        EXPECT_EQ(Save().Gems(), gems);
        EXPECT_EQ(Save().ClosetItem_Owned(ClosetSection::eveningwear, "2", ""), c.owned);
        EXPECT_FALSE(SceneSkinManager::tryingPremiumOutfit);
        EXPECT_EQ(Canvas()->switchViewController->currentStatus,
                  SwitchViewController::SwitchViewStatus::BODY);
        EXPECT_EQ(lines.back(), "after the try-on");
        App::DeleteFile("Autosave_marivane_1.json", LocalFiles::DataFolder);
        Relaunch();
    }
}

TEST_F(ReplayedCommandsTest, AnOpenVillaReplayAnswersTheRecordedPlaceWithoutTheMap) {
    UseScript(kVillaScript);
    chooseOption = [this](const auto&) {
        ++sets;
        return -1;
    };
    Play(3);
    engine.StepSeconds(4);  // the map built and its intro pan over
    ASSERT_TRUE(OpenVillaManager::Find());
    ASSERT_TRUE(engine.Tap("Villa/Plane/Places/Pool/Button/" + Canvas()->GetOption(1)->Owner().Name()));
    engine.StepSeconds(2);
    PlayOn(3);
    ASSERT_EQ(Text("$s01003_place"), "pool");
    ASSERT_EQ(sets, 2);

    RelaunchGame();
    sets = 0;
    Play(3);
    engine.StepSeconds(1);
    PlayOn(3);
    EXPECT_FALSE(Canvas()->runtimePlayback);
    EXPECT_EQ(sets, 1);                                      // only the second set was shown
    EXPECT_TRUE(Canvas()->villaOptionsButtonsList.empty());  // no map was built
    EXPECT_FALSE(OpenVillaManager::Find());
    EXPECT_FALSE(Canvas()->openVilla);
    EXPECT_EQ(Text("$s01003_place"), "pool");
    EXPECT_TRUE(Canvas()->waitingForOptionSelection);
    EXPECT_EQ(lines.back(), "after pool");
}

}  // namespace
