/*
 * Plays a short scripted episode, leaves it, starts the game again on the same folders and checks
 * that the autosaved steps lead back to the same point. The fixture compiles the script over
 * episode 3 in a copy of the resources, and a relaunch keeps that copy, the autosave and the
 * stored variables. Answers must be set with Choose before Play, because the episode asks for them
 * while it runs. Tests of a damaged or foreign recording read the file after a play, change it and
 * write it back before the next load. The last tests check the JSON form alone, without an
 * episode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "EpisodeFixture.h"
#include "dialogue/compiler/Compiler.h"
#include "dialogue/runtime/Runner.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/files/LocalFiles.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/NarrativeVars.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"

namespace {

using Lines = std::vector<std::string>;
using RuntimeSave = NarrativeCanvas::RuntimeSave;

// Episode 3 of the sample book is a script of the test's own: three option sets, and the
// command "testTrait member change" (registered by the test, a story-state command that
// runs again while replaying) between them.
constexpr const char* kScript = R"(title: S01_E003
---
first line
-> go left
    <<set $s01003_pick to "left">>
-> go right
    <<set $s01003_pick to "right">>
middle {$s01003_pick}
<<testTrait anna 2>>
-> stay
    <<set $s01003_second to 1>>
-> leave
    <<set $s01003_second to 2>>
<<testTrait Anna 3>>
<<set $global_seen to true>>
<<set $s02003_other to 1>>
before third
-> kiss
    end kiss
-> wave
    end wave
last
<<delayMS 100>>
<<exit>>
===
)";

class AutosaveTest : public gametest::EpisodeTest {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The script replaces a file of the book, so the test works on a copy and leaves the
        // built-in resources as they are.
        fs::copy(MARIVANE_RESOURCE_ROOT, root, fs::copy_options::recursive);
        std::vector<dialogue::Diagnostic> diagnostics;
        const auto asset = dialogue::CompileToAsset({{"Narrative_S01_E003.dlg", kScript}},
                                                    dialogue::QuoteRule::Exact, &diagnostics);
        ASSERT_TRUE(asset);
        // The stream is a temporary and closes at the end of this statement, so the compiled
        // script is complete on disk before Start sets the game up.
        std::ofstream(root / "Books/BooksData/marivane_1/Narrative/Narrative_S01_E003.dlgc", std::ios::binary)
            << dialogue::WriteAsset(*asset);
        Start();
    }

    // The game started again on the same folders.
    void RelaunchGame() {
        LetTheLastSaveUpload();
        Relaunch();
        Start();
    }

    void Start() {
        // The root is set before the base fixture's set-up, so that whatever it loads comes from
        // the copy. The base set-up is called here and not in SetUp because a relaunch has to go
        // through it as well.
        engine::Resources::SetRoot(root);
        EpisodeTest::SetUp();
        NarrativeCanvas::testVocabulary = [](dialogue::Runner& runner) {
            runner.AddCommandHandler("testTrait", [](const std::vector<std::string>& p) {
                // Adds to the member's affinity, so a command that ran twice, or not at all, shows
                // in the sum. A missing argument or one that is no number throws.
                NarrativeCanvas::GetInstance()->varsRAM->AddTrait("affinity", p.at(0), std::stoi(p.at(1)));
            });
        };
        // The count starts again with the game, so after a relaunch it tells how many option sets
        // the replay left for the player.
        offered.clear();
    }
    // The hook is static and would otherwise still add the test command to the runners of later
    // tests.
    void TearDown() override { NarrativeCanvas::testVocabulary = {}; }

    // The player's answers to the option sets in turn (-1: no answer, the episode waits).
    void Choose(std::vector<int> answers) {
        // The answers are captured by value because the callback outlives this call. The set is
        // noted first, so the first one has turn 0. With answers {1, 0} the third set has turn 2,
        // which is past the end and gives -1.
        chooseOption = [this, answers](const std::vector<std::string>& texts) {
            offered.push_back(texts.size());
            const size_t turn = offered.size() - 1;
            return turn < answers.size() ? answers[turn] : -1;
        };
    }

    // Plays episode 3 to its third option set: "right", then "stay", then no answer.
    void PlayTwoChoices() {
        Choose({1, 0});
        Play(3);
        engine.StepFrames(2);
        // The third set must have been offered: by then both choices are made, and the autosave
        // holds them.
        ASSERT_EQ(offered.size(), 3u);
    }

    static std::optional<RuntimeSave> Autosave() {
        // Empty both when there is no file and when its text does not read as a recording.
        const auto text = App::LoadText("Autosave_marivane_1.json", LocalFiles::DataFolder);
        return text ? RuntimeSave::FromJSON(*text) : std::nullopt;
    }
    static void WriteAutosave(const RuntimeSave& save) {
        ASSERT_TRUE(App::SaveText("Autosave_marivane_1.json", LocalFiles::DataFolder, save.GetJSON()));
    }
    static std::vector<std::string> StepIds(const RuntimeSave& save) {
        std::vector<std::string> ids;
        // Joins the id and the option, so two recordings compare equal only if the same choices
        // were made at the same steps; option 1 of a step "a" reads "a/1".
        for (const auto& step : save.VM) ids.push_back(step.id + "/" + std::to_string(step.option));
        return ids;
    }

    NarrativeVarsRAM& Vars() { return *Canvas()->varsRAM; }
    std::string Text(const char* name) { return Vars().GetValueNoLog(name).AsText(); }

    const std::filesystem::path root = engine.Folder() / "resources";
    std::vector<size_t> offered;  // the size of each option set the player was shown
};

TEST_F(AutosaveTest, AnEpisodeLeftAfterTwoChoicesReplaysToThatPointAndGoesOn) {
    PlayTwoChoices();
    EXPECT_EQ(lines, (Lines{"first line", "middle right", "before third"}));
    const auto saved = Autosave();
    ASSERT_TRUE(saved);
    // The steps are "first line", option 1, "middle right" and option 0. "before third" came after
    // the second choice and would reach the file with the third.
    EXPECT_EQ(saved->VM.size(), 4u);  // two lines, two choices: the file is written at choices
    EXPECT_EQ(saved->md5, Canvas()->runtimeSave->md5);
    EXPECT_EQ(saved->md5.size(), 32u);
    const int gems = Save().Gems();

    RelaunchGame();  // the player quit at the third option set
    // The replay makes the recorded choices without asking, so the first answer here goes to the
    // third set.
    Choose({0});
    Play(3);
    engine.StepFrames(3);
    EXPECT_FALSE(Canvas()->runtimePlayback);
    EXPECT_EQ(offered.size(), 1u);  // only the third set was shown
    // "before third" is shown again because the file ends at the choice before it.
    EXPECT_EQ(lines, (Lines{"before third", "end kiss", "last"}));
    EXPECT_EQ(Text("$s01003_pick"), "right");
    EXPECT_EQ(Text("$s01003_second"), "1");
    // The script gives 2 to "anna" and 3 to "Anna". The sum of 5 shows that the name's case does
    // not matter and that each command counted once in this run.
    EXPECT_EQ(Text("$s01003_anna_affinity_trait"), "5");  // the test command ran again
    EXPECT_EQ(Vars().GetCabaner("anna")->affinity, 5);
    // Going through the recorded steps again must not change the player's gems.
    EXPECT_EQ(Save().Gems(), gems);
    const auto resumed = Autosave();
    ASSERT_TRUE(resumed);
    const std::vector<std::string> expectedSteps = StepIds(*saved);  // the replayed steps first,
    // Four replayed steps, "before third" and the choice of "kiss" make six. "end kiss" and "last"
    // follow the last choice, so they are not in the file.
    ASSERT_EQ(resumed->VM.size(), 6u);                               // then "before third" and the new choice
    const std::vector<std::string> resumedSteps = StepIds(*resumed);
    EXPECT_EQ(std::vector(resumedSteps.begin(), resumedSteps.begin() + 4), expectedSteps);
    EXPECT_EQ(resumed->VM[5].option, 0);

    // One second is ample for the script's delay of 100 ms and the exit behind it.
    engine.StepSeconds(1);  // the end: the variables the filter keeps are stored
    RelaunchGame();
    const NarrativeVars_Season* season = App::GetNarrativeVars()->GetSeasonVar(1);
    ASSERT_TRUE(season);
    const auto& stored = season->GetEpisode(3).var;
    // The map is compared whole, so it also shows what is not kept: the script sets $s02003_other,
    // which belongs to another season, and it must not appear here.
    const std::map<std::string, NarrativeVarValue> expected = {
        {"$global_seen", true},
        {"$s01003_anna_affinity_trait", std::int64_t{5}},
        {"$s01003_pick", "right"},
        {"$s01003_second", std::int64_t{1}},
    };
    EXPECT_EQ(stored, expected);

    // Built outside an episode from the stored variables alone, so the affinity of 5 must be
    // worked out from the stored trait. The second lookup uses upper case on purpose.
    NarrativeVarsRAM* home =
        NarrativeVarsRAM::NewFromStoredVars(*engine::GameObject::Create("Home"), "marivane_1", 4);
    EXPECT_EQ(home->GetCabaner("anna")->affinity, 5);
    EXPECT_TRUE(home->GetValueNoLog("$GLOBAL_SEEN").AsBool());
}

TEST_F(AutosaveTest, TheStageOfTheLastStepIsSetBeforeTheReplayRuns) {
    Choose({1});
    Play(3);  // waits at the second set; the stage is set as the stage and the lines would
    // The stage is filled by hand while the episode waits, so that the next recorded step has a
    // speaker, a portrait, a scene and a skin to carry.
    Canvas()->groupCabaners[1]->cabanerName = "anna";
    Canvas()->groupSnapshot[1]->cabanerName = "leo";
    Canvas()->OnRegisterRuntimeScene("pool", "In", "DAYWEAR", 2);
    SceneSkinManager::SetSkin("anna", "partywear");
    Canvas()->RuntimeProgress_RecordChoice(Canvas()->GetOption(0)->cb_optionString, 0,
                                           "stay");  // the player's choice
    const auto saved = Autosave();
    ASSERT_TRUE(saved);
    const auto& step = saved->VM.back();
    // Places count the two speaker slots first and the top bar after them: speaker slot 1 is place
    // 1, and portrait 1 is place 2 + 1 = 3. Empty places are left out.
    EXPECT_EQ(step.groups, (std::vector<std::string>{"1|anna|SWIMWEAR", "3|leo|SWIMWEAR"}));
    EXPECT_EQ(step.scn, "pool|In|DAYWEAR|2");
    ASSERT_TRUE(step.skins);
    // The skin was set for "anna" but is kept under the upper-case name, so lookups in the map
    // need "ANNA".
    EXPECT_EQ(step.skins->at("ANNA").skin, "partywear");

    RelaunchGame();
    Choose({});
    Play(3);
    // After the relaunch nothing in the test touches the stage, so these values can only come from
    // the last recorded step. Slot 0 had no entry in it and stays empty, and the scene count of 2
    // is the scene's fourth field.
    EXPECT_EQ(Canvas()->groupCabaners[1]->cabanerName, "anna");
    EXPECT_EQ(Canvas()->groupCabaners[0]->cabanerName, "");
    EXPECT_EQ(Canvas()->groupSnapshot[1]->cabanerName, "leo");
    EXPECT_TRUE(Canvas()->topCabanersBar->ActiveSelf());
    EXPECT_EQ(Canvas()->numSceneChanges, 2);
    EXPECT_EQ(SceneSkinManager::GetCopy().at("ANNA").skin, "partywear");
}

TEST_F(AutosaveTest, ALineOffTheRecordedPathCutsTheRecordingAndReplaysWhatMatched) {
    PlayTwoChoices();
    RuntimeSave save = *Autosave();
    // Step 0 is "first line", step 1 the first choice, step 2 this line and step 3 the second
    // choice, so the recording matches for two steps and then breaks.
    save.VM[2].id = "line:elsewhere";  // "middle right" was not recorded as such
    WriteAutosave(save);

    RelaunchGame();
    Choose({});
    Play(3);               // the first choice is made again, then the line differs and is shown
    engine.StepFrames(3);  // the next frame's reset: the two steps that matched, written and replayed
    const auto cut = Autosave();
    ASSERT_TRUE(cut);
    const std::vector<std::string> recorded = StepIds(save);
    EXPECT_EQ(StepIds(*cut), std::vector(recorded.begin(), recorded.begin() + 2));
    // The line appears once when it fails to match, and once more after the reset has replayed the
    // two good steps and gone on from there.
    EXPECT_EQ(lines, (Lines{"middle right", "middle right"}));
    EXPECT_FALSE(Canvas()->runtimePlayback);
    EXPECT_EQ(Text("$s01003_pick"), "right");
    // Only the command before the second set has run. A 4 would mean that the reset kept the value
    // of the first attempt and added to it.
    EXPECT_EQ(Text("$s01003_anna_affinity_trait"), "2");
}

TEST_F(AutosaveTest, AnOptionSetOffTheRecordingEndsTheReplayAndShowsTheOptions) {
    // The recorded choice was option 1 of two. Index 5 does not exist, while 0 exists but no
    // longer fits the id stored with the step.
    for (const int index : {5, 0}) {  // outside the set; an option of another id
        PlayTwoChoices();
        RuntimeSave save = *Autosave();
        save.VM[1].option = index;
        WriteAutosave(save);
        RelaunchGame();
        Choose({});
        Play(3);
        EXPECT_EQ(offered, std::vector<size_t>{2}) << index;  // the first set is shown
        EXPECT_EQ(lines, Lines{}) << index;
        EXPECT_FALSE(Canvas()->runtimePlayback) << index;
        // No reset is pending: the first set is simply offered, unlike a line that fails to match,
        // which cuts the recording and starts the replay again.
        EXPECT_EQ(Canvas()->runtimeProgressQueryReset, -1) << index;
        // The altered recording has to go before the relaunch, or the second round could not play
        // its two choices from the beginning.
        App::DeleteFile("Autosave_marivane_1.json", LocalFiles::DataFolder);
        RelaunchGame();
    }
}

TEST_F(AutosaveTest, RecordingsOfAnotherRunAreNotReplayed) {
    PlayTwoChoices();
    const RuntimeSave saved = *Autosave();
    // Changes a fresh copy of the good recording, so a case differs from it in just the field that
    // its message is about.
    const auto edited = [&saved](auto change) {
        RuntimeSave save = saved;
        change(save);
        return save.GetJSON();
    };
    const struct {
        const char* what;
        std::optional<std::string> file;  // none: no file
        std::string error;
    } cases[] = {
        {"no file", std::nullopt,
         "<color=orange><b>PROGRESS FILE 'Autosave_marivane_1.json' NOT FOUND!</b></color>"},
        {"empty", "", "<color=orange><b>PROGRESS FILE 'Autosave_marivane_1.json' NOT FOUND!</b></color>"},
        {"not JSON", "{\"VM\": [",
         "<color=orange><b>EXCEPTION IN JSON FILE 'Autosave_marivane_1.json'!</b></color>"},
        {"a field of another kind", R"({"bookKey": ["marivane_1"]})",
         "<color=orange><b>EXCEPTION IN JSON FILE 'Autosave_marivane_1.json'!</b></color>"},
        {"the test episode", edited([](RuntimeSave& s) { s.episodeID = 0; }),
         "<color=orange><b>PROGRESS FILE IS FOR TEST-LEVEL. DISCARD!</b></color>"},
        {"another episode", edited([](RuntimeSave& s) { s.episodeID = 2; }),
         "Can't playback saved <b>marivane_1 episode 2</b>\nwhile playing\n<b>marivane_1 episode 3</b>"},
        {"another book", edited([](RuntimeSave& s) { s.bookKey = "marivane_2"; }),
         "Can't playback saved <b>marivane_2 episode 3</b>\nwhile playing\n<b>marivane_1 episode 3</b>"},
        {"another script", edited([](RuntimeSave& s) { s.md5 = "ABC"; }),
         "<b>Invalid MD5 Hash.</b>\nSaved: ABC Build: " + saved.md5},
        {"another version", edited([](RuntimeSave& s) { s.version = "3"; }),
         "<b>Invalid Runtime Version.</b> Saved: 3 Build: 4"},
        {"one step", edited([](RuntimeSave& s) { s.VM.resize(1); }),
         "<b>Invalid Autosaved Version.</b> No VM steps found"},
    };
    for (const auto& c : cases) {
        // The file of the previous case is removed first; otherwise the case without a file would
        // load that one.
        App::DeleteFile("Autosave_marivane_1.json", LocalFiles::DataFolder);
        if (c.file) {
            ASSERT_TRUE(App::SaveText("Autosave_marivane_1.json", LocalFiles::DataFolder, *c.file));
        }
        std::string error;
        // The loads run on the episode that still waits at its third set. A refused file must
        // leave playback off there too.
        EXPECT_FALSE(Canvas()->RuntimeProgress_Load("Autosave_marivane_1.json", error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
        EXPECT_FALSE(Canvas()->runtimePlayback) << c.what;
    }

    ASSERT_TRUE(App::SaveText("Autosave_marivane_1.json", LocalFiles::DataFolder,
                              edited([](RuntimeSave& s) { s.episodeID = 2; })));
    RelaunchGame();  // the episode starts normally and its first choice overwrites the file
    // The foreign recording is not replayed, so the first set is asked again: option 0, then no
    // answer. The new file holds "first line" and that choice, two steps.
    Choose({0, -1});
    Play(3);
    EXPECT_EQ(lines, (Lines{"first line", "middle left"}));
    EXPECT_EQ(Autosave()->episodeID, 3);
    EXPECT_EQ(Autosave()->VM.size(), 2u);
}

TEST_F(AutosaveTest, AutosaveNamesFollowTheBookAndTheScript) {
    EXPECT_EQ(NarrativeCanvas::GetAutoSaveName("marivane_2"), "Autosave_marivane_2.json");
    // An empty book still gives a usable name, whereas a book that would lead out of the folder
    // gives an empty one.
    App::SetBook("");
    EXPECT_EQ(NarrativeCanvas::GetAutoSaveName(), "Autosave_Unknown.json");
    EXPECT_EQ(NarrativeCanvas::GetAutoSaveName("../x"), "");  // refused, so never written
    App::SetBook("marivane_1");

    Choose({});
    Play(3);
    EXPECT_EQ(NarrativeCanvas::GetAutoSaveName(), "Autosave_marivane_1.json");
    // A downloaded script gets a file name of its own, so its recording and that of the built-in
    // script do not overwrite each other.
    Canvas()->narrativeCloud = true;  // a downloaded script plays
    EXPECT_EQ(NarrativeCanvas::GetAutoSaveName(), "Autosave_marivane_1_Cloud.json");
    // Saving under an empty name fails, which is what keeps a refused book name from being
    // written.
    EXPECT_FALSE(Canvas()->RuntimeProgress_Save(""));
}

TEST(RuntimeSaveTest, TheFileIsIndentedJsonInFieldOrderAndReadsBack) {
    RuntimeSave save;
    save.bookKey = "marivane_1";
    save.bookID = 1;
    save.episodeID = 3;
    save.timestamp = "2024/05/01 10:00:00";
    save.fullPath = "Books/BooksData/marivane_1/Narrative/Narrative_S01_E003";
    save.md5 = "0123";
    save.progressID = 1;
    NarrativeCanvas::RuntimeSaveItem step;
    step.id = "line:a";
    step.tag = "Hi";
    step.addGroupAsPack({0, "anna", "SWIMWEAR"});
    step.skins = SceneSkinManager::Overrides{
        {"ANNA", {"partywear", "b", CustomActorStatus::Overlays{{"HAT", "RED"}}}}};
    step.setScene({"pool", "In", "DAYWEAR", 2});
    // One step has its fields filled and the other is left at its defaults, so the text below
    // covers values as well as nulls.
    save.VM = {step, NarrativeCanvas::RuntimeSaveItem{}};
    const std::string json = save.GetJSON();
    // The 34 characters reach just into the second key, enough to fix the indentation and the
    // order of the first two fields.
    EXPECT_EQ(json.substr(0, 34), "{\n  \"bookKey\": \"marivane_1\",\n  \"bo");
    EXPECT_NE(json.find("\"view\": null"), std::string::npos);
    // progressID was set to 1 above, yet the file carries 0, and 0 is what reads back.
    EXPECT_NE(json.find("\"progressID\": 0"), std::string::npos);
    EXPECT_NE(json.find("\"groups\": [\n        \"0|anna|SWIMWEAR\"\n      ]"), std::string::npos) << json;

    const auto read = RuntimeSave::FromJSON(json);
    ASSERT_TRUE(read);
    // Writing the read recording again must give the same text, which compares the written fields
    // without listing them.
    EXPECT_EQ(read->GetJSON(), json);
    EXPECT_EQ(read->progressID, 0);
    EXPECT_EQ(read->VM[0].getScene().dress, "DAYWEAR");
    EXPECT_EQ(read->VM[0].skins->at("ANNA").overlays->at("HAT"), "RED");
}

TEST(RuntimeSaveTest, MissingPartsReadAsTheirDefaults) {
    const auto read =
        RuntimeSave::FromJSON(R"({"bookKey": "marivane_1", "VM": [{}, {"id": "x", "scn": "bar|Out"}]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->version, "");  // not a version this game writes
    EXPECT_EQ(read->VM[0].id, "0");
    EXPECT_EQ(read->VM[0].option, -1);
    EXPECT_EQ(read->VM[0].tag, "Unset");
    EXPECT_FALSE(read->VM[0].groups);
    const struct {
        const char* scn;
        NarrativeCanvas::RuntimeSceneItem scene;
    } scenes[] = {
        {"", {"", "In", "", 0}},
        {"bar|Out", {"bar", "Out", "", 0}},
        {"bar|Out|DAYWEAR|x", {"bar", "Out", "DAYWEAR", 0}},
        {"bar|Out|DAYWEAR|7", {"bar", "Out", "DAYWEAR", 7}},
    };
    // Absent parts take defaults ("In" for the second, 0 for the number), and a last part that is
    // no number counts as 0 too. The packed forms are compared, so all the parts take part.
    for (const auto& c : scenes) {
        const auto scene = NarrativeCanvas::RuntimeSceneItem::Parse(c.scn);
        EXPECT_EQ(scene.Pack(), c.scene.Pack()) << c.scn;
    }
    const struct {
        const char* text;
        int place;
    } groups[] = {{"3|leo|DAYWEAR", 3}, {"x|leo|DAYWEAR", 0}, {"3|leo", -1}, {"", -1}};
    // A text of fewer than three parts is no group and gets place -1, while three parts with an
    // unreadable number fall back to place 0.
    for (const auto& c : groups)
        EXPECT_EQ(NarrativeCanvas::RuntimeSaveGroup::Parse(c.text).place, c.place) << c.text;
    // In turn: a list at the top, steps that are not a list, a step that is not an object, and a
    // number written as text.
    for (const char* refused : {"[]", R"({"VM": {}})", R"({"VM": [3]})", R"({"episodeID": "3"})"})
        EXPECT_FALSE(RuntimeSave::FromJSON(refused)) << refused;
}

TEST(RuntimeSaveTest, AStrayOverrideValueReadsAsNoOverrideButAWrongMemberRefuses) {
    const auto read =
        RuntimeSave::FromJSON(R"({"VM": [{"skins": {"ANNA": "x", "LEO": null, "KAI": {"skin": "sleep"}}}]})");
    ASSERT_TRUE(read);
    const auto& skins = read->VM[0].skins.value();
    // A text or null in place of an override gives an empty one and keeps the rest of the file. A
    // member of the wrong kind inside an override, as in the cases below, refuses the whole file.
    EXPECT_EQ(skins.at("ANNA").skin, "");
    EXPECT_EQ(skins.at("LEO").skin, "");
    EXPECT_EQ(skins.at("KAI").skin, "sleep");
    for (const char* refused : {R"({"VM": [{"skins": []}]})", R"({"VM": [{"skins": {"ANNA": {"skin": 1}}}]})",
                                R"({"VM": [{"groups": "0|anna|DAYWEAR"}]})", R"({"view": 1})"})
        EXPECT_FALSE(RuntimeSave::FromJSON(refused)) << refused;
}

}  // namespace
