// The relationship commands in an episode of the test's own (episode 3 of the sample book
// replaced): what a replay of an interrupted run does again (affinity, couples and the
// partner, saved; a named object from its preference) and shows no more, and what the
// episode's end stores in "vars.dat".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "EpisodeFixture.h"
#include "dialogue/compiler/Compiler.h"
#include "engine/prefs/Preferences.h"
#include "game/core/files/LocalFiles.h"
#include "game/episode/NarrativeVars.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/stage/NarrativeDialogGroup.h"

namespace {

// <<COUPLE>> stands for the couple command of the case.
constexpr const char* kScript = R"(title: S01_E003
---
anna: Hi
<<affinity anna 2>>
<<COUPLE>>
<<objectName $s01003_mascot>>
-> stay
    <<set $s01003_pick to "stay">>
-> go
    <<set $s01003_pick to "go">>
after {$s01003_mascot}
-> wave
    <<set $s01003_best to affinityEX(1, "leo", "anna")>>
    <<set $s01003_index to max3(1, 5, 5)>>
    <<set $s01003_named to name("mARIA del mar")>>
-> kiss
<<exit>>
===
)";

class RelationshipsReplayTest : public gametest::EpisodeTest {
protected:
    void SetUp() override {
        std::filesystem::copy(MARIVANE_RESOURCE_ROOT, root, std::filesystem::copy_options::recursive);
    }
    void UseScript(const std::string& couple) {
        std::string source = kScript;
        source.replace(source.find("COUPLE"), 6, couple);
        std::vector<dialogue::Diagnostic> diagnostics;
        const auto asset = dialogue::CompileToAsset({{"Narrative_S01_E003.dlg", source}},
                                                    dialogue::QuoteRule::Exact, &diagnostics);
        ASSERT_TRUE(asset);
        std::ofstream(root / "Books/BooksData/marivane_1/Narrative/Narrative_S01_E003.dlgc", std::ios::binary)
            << dialogue::WriteAsset(*asset);
        Start();
    }
    void RelaunchGame() {
        LetTheLastSaveUpload();
        Relaunch();
        Start();
    }
    void Start() {
        engine::Resources::SetRoot(root);
        EpisodeTest::SetUp();
    }
    // Plays to the second option set and leaves it waiting (the autosave has the first
    // choice); a replay shows only that second set.
    void PlayToTheSecondChoice(bool replay = false) {
        int sets = 0;
        chooseOption = [&sets, replay](const auto&) { return sets++ == 0 && !replay ? 0 : -1; };
        Play(3);
        PlayOnAfterTheShortWaits();
        engine.StepFrames(2);
        ASSERT_EQ(sets, replay ? 1 : 2);
    }
    // The commands' short waits (the effect's, the naming popup's 0.25 s) look like the
    // story's end to PlayOn: play on after each of them.
    void PlayOnAfterTheShortWaits() {
        for (int wait = 0; wait < 4; ++wait) {
            engine.StepSeconds(0.3);
            PlayOn();
        }
    }
    bool EffectsShown() {
        for (const auto& slot : Canvas()->groupCabaners)
            for (std::size_t i = 0; slot && i < slot->affinityRoot->ChildCount(); ++i)
                if (slot->affinityRoot->Child(i)->Name().ends_with("(Clone)")) return true;
        return false;
    }
    std::string Text(const char* name) { return Canvas()->varsRAM->GetValueNoLog(name).AsText(); }
    int FilterChecks() {
        int checks = 0;
        for (const std::string& address : web->Requested())
            checks += address.find("/nameFilter") != std::string::npos;
        return checks;
    }

    const std::filesystem::path root = engine.Folder() / "resources";
};

TEST_F(RelationshipsReplayTest, AReplaySetsAffinityCoupleAndPartnerAgainAndSavesButShowsNothing) {
    const struct {
        const char* command;
        const char* coupleVariable;
        const char* partnerOfCouple;
    } cases[] = {
        {"couple player leo", "$s01003_player_couple_trait", "leo"},
        {"couple leo player", "$s01003_leo_couple_trait", "player"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        UseScript(c.command);
        PlayToTheSecondChoice();
        EXPECT_EQ(Save().Partner("marivane_1"), "leo");
        EXPECT_EQ(engine::prefs::Shared().GetString("$s01003_mascot"), gametest::kObjectName);
        EXPECT_EQ(FilterChecks(), 1);

        // The player quits; the partner is forgotten in the save and the popup's mark cleared.
        Save().PartnerSet("marivane_1", "");
        Save().Save(true);
        engine::prefs::Shared().SetInt("TAVO2_Stars_Tutorial_Shown", 0);
        RelaunchGame();
        PlayToTheSecondChoice(true);
        EXPECT_FALSE(Canvas()->runtimePlayback);
        EXPECT_EQ(lines, std::vector<std::string>{"after Pudding"});
        EXPECT_EQ(Text("$s01003_anna_affinity_trait"), "2");
        EXPECT_EQ(Canvas()->varsRAM->GetCabaner("anna")->affinity, 2);
        EXPECT_EQ(Text(c.coupleVariable), c.partnerOfCouple);
        EXPECT_EQ(Text("$s01003_mascot"), gametest::kObjectName);
        EXPECT_FALSE(EffectsShown());
        EXPECT_EQ(engine::prefs::Shared().GetInt("TAVO2_Stars_Tutorial_Shown"), 0);  // no couple popup
        EXPECT_EQ(FilterChecks(), 0);                                                // no naming popup

        RelaunchGame();  // the replay saved the partner
        EXPECT_EQ(Save().Partner("marivane_1"), "leo");
        App::DeleteFile("Autosave_marivane_1.json", LocalFiles::DataFolder);
        Relaunch();  // the next case starts on its own script
    }
}

TEST_F(RelationshipsReplayTest, AReplayWithoutAStoredNameAsksForItAgain) {
    UseScript("couple anna sam");
    PlayToTheSecondChoice();
    engine::prefs::Shared().DeleteKey("$s01003_mascot");
    RelaunchGame();
    PlayToTheSecondChoice(true);
    EXPECT_EQ(FilterChecks(), 1);
    EXPECT_EQ(Text("$s01003_mascot"), gametest::kObjectName);
}

TEST_F(RelationshipsReplayTest, TheEndOfTheEpisodeStoresTheRelationshipsInVarsDat) {
    UseScript("couple leo player");
    Play(3);
    PlayOnAfterTheShortWaits();
    engine.StepSeconds(1);
    ASSERT_TRUE(std::filesystem::exists(engine.Folder() / "data" / "Data" / "vars.dat"));
    RelaunchGame();
    const NarrativeVars_Season* season = App::GetNarrativeVars()->GetSeasonVar(1);
    ASSERT_TRUE(season);
    const std::map<std::string, NarrativeVarValue> expected = {
        {"$s01003_anna_affinity_trait", std::int64_t{2}},
        {"$s01003_best", "anna"},
        {"$s01003_index", std::int64_t{2}},
        {"$s01003_leo_couple_trait", "player"},
        {"$s01003_mascot", gametest::kObjectName},
        {"$s01003_named", "Maria Del Mar"},
        {"$s01003_pick", "stay"},
    };
    EXPECT_EQ(season->GetEpisode(3).var, expected);
}

}  // namespace
