/*
 * Exercises the debug panel's bar against the five-step record that PlayToSecondChoice leaves
 * behind: browsing steps, rewinding, fast mode, automatic taps, and saving, loading or resetting
 * progress. Some tests tap the bar's buttons, others call the panel's methods directly to skip the
 * wiring. Rewind, load and reset restart the episode and replay the recorded steps, so tests clear
 * the collected lines first and then compare only what is shown afterwards. Progress travels
 * through JSON files in the local data folder, which the tests read back and alter.
 */
#include <gtest/gtest.h>

#include "EpisodeDebugTest.h"
#include "kits/Kits.h"

namespace {

using gametest::EpisodeDebugTest;
using Lines = std::vector<std::string>;

TEST_F(EpisodeDebugTest, TheStepBrowserStaysWithinTheRecordAndDescribesLinesAndOptions) {
    PlayToSecondChoice();
    EXPECT_EQ(Header(), "Narrative Step");  // not opened yet
    EXPECT_EQ(Detail(), "Not loaded yet");

    // Opening the browser jumps to the newest step, here 5 of 5.
    Press("Bar/Steps");
    EXPECT_EQ(Header(), "Narrative Step <b>5</b> <size=20>/ 5</size>");
    EXPECT_EQ(
        Detail(),
        "[ <size=18><color=lightblue>VILLA_DAY / SWIMWEAR / 1 Characters</color></size> ]\n<i>then more</i>");
    // Moves are clamped to the record: 5 - 10 ends at step 1, and 1 + 10 ends at step 5.
    Panel().DebugStepMove(-10);
    EXPECT_EQ(Panel().debugStepCurrent, 1);
    EXPECT_EQ(Header(), "Narrative Step <b>1</b> <size=20>/ 5</size>");
    Panel().DebugStepMove(10);
    EXPECT_EQ(Panel().debugStepCurrent, 5);

    Press("Bar/Back");
    Press("Bar/Back");
    // Two steps back from 5. The option number in the text counts from zero, so "go right", the
    // second of two options, reads #1.
    EXPECT_EQ(Header(), "Narrative Step <b>3</b> <size=20>/ 5</size>");
    EXPECT_EQ(Detail(), "<b><color=yellow>OPTION SELECTED #1</color></b>\n > [ go right ]");
    Press("Bar/Back");
    // The speaker before the first colon, what follows up to the second; the rest is left out.
    EXPECT_EQ(Detail(),
              "[ <size=18><color=lightblue>VILLA_DAY / SWIMWEAR / 0 Characters</color></size> ]\n"
              "<b><color=#ffff00ff>anna</color></b>: Hello there");
    Press("Bar/Forward");
    EXPECT_EQ(Panel().debugStepCurrent, 3);
}

TEST_F(EpisodeDebugTest, WithoutARecordTheBrowserReadsNotLoadedYet) {
    PlayToSecondChoice();
    // An empty record and, further down, no record at all must both read as not loaded; neither
    // may be indexed.
    Canvas()->runtimeSave->VM.clear();
    Panel().DebugOpenPanel();
    EXPECT_EQ(Header(), "Narrative Step");
    EXPECT_EQ(Detail(), "Not loaded yet");
    Canvas()->runtimeSave.reset();
    Panel().DebugStepMove(1);
    EXPECT_EQ(Detail(), "Not loaded yet");
}

TEST_F(EpisodeDebugTest, RewindingToAStepCutsTheAutosaveToItAndReplaysIt) {
    PlayToSecondChoice();
    Panel().DebugOpenPanel();
    // Moves from step 5 to step 3, the choice "go right", which is the step the rewind then
    // restarts to.
    Panel().DebugStepMove(-2);
    Press("Bar/Rewind");
    engine.StepSeconds(1);
    EXPECT_EQ(MessageText("Title"), "DEBUG RELOAD");
    EXPECT_EQ(MessageText("Body"), "Restart to Narrative Step: 3\n\nRunning Vars Cleared");
    EXPECT_EQ(Steps(), 5);  // nothing happens before the message closes

    // Cleared before the message closes, because closing it starts the replay; the comparison
    // below must not see lines of the first run.
    lines.clear();
    DismissMessage();
    const auto saved = ReadSave("Autosave_marivane_1.json");
    ASSERT_TRUE(saved);
    // The file keeps steps 1 to 3. Index 2 is therefore the choice itself, stored with its option
    // 1, so the replay can answer the option set without the player.
    ASSERT_EQ(saved->VM.size(), 3u);
    EXPECT_EQ(saved->VM[2].option, 1);
    PlayOn();
    // The first two lines and the choice were replayed unseen; the story goes on from there.
    EXPECT_EQ(lines, (Lines{"middle right", "then more"}));
    // The restart cleared the running variables, so this value can only come from replaying the
    // choice and the <<set>> beneath it.
    EXPECT_EQ(Canvas()->varsRAM->GetValueNoLog("$s01003_pick").AsText(), "right");
    EXPECT_FALSE(Canvas()->runtimePlayback);
    EXPECT_FALSE(View().rootDebugView->ActiveSelf());  // toggled, then hidden by the restart
}

TEST_F(EpisodeDebugTest, EveryRestartHidesTheVariableView) {
    PlayToSecondChoice();
    Press("Bar/Vars");
    ASSERT_TRUE(View().rootDebugView->ActiveSelf());
    // Called on the canvas and not through the panel: the view hides on the restart itself,
    // whichever tool caused it.
    Canvas()->RuntimeProgress_Restart();
    EXPECT_FALSE(View().rootDebugView->ActiveSelf());
}

TEST_F(EpisodeDebugTest, FastModeRunsGameTimeTwentyTimesFasterUntilSwitchedOff) {
    PlayToSecondChoice();
    Press("Bar/FastMode");
    EXPECT_TRUE(Canvas()->debugFastMode);
    // The time scale is global and would carry over into the next test, which is why the fixture's
    // TearDown sets it back to 1 even if this test ends early.
    EXPECT_EQ(engine::Time::TimeScale(), 20);
    EXPECT_EQ(Panel().debugBGFF->color, (engine::Color{0.8f, 0.8f, 1, 1}));

    Canvas()->RuntimeProgress_ResetToStep(3, true);  // lines shown meanwhile keep the speed
    PlayOn();
    EXPECT_EQ(engine::Time::TimeScale(), 20);

    // The same button switches the mode off, and speed and tint return to their normal values.
    Press("Bar/FastMode");
    EXPECT_FALSE(Canvas()->debugFastMode);
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(Panel().debugBGFF->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(EpisodeDebugTest, TheAutomaticTapEndsLinesWithoutThePlayer) {
    PlayToSecondChoice();
    Press("Bar/AutoClick");
    EXPECT_TRUE(Canvas()->debugAutoClick);
    EXPECT_EQ(Panel().debugBGAutoClick->color, (engine::Color{0.8f, 0.8f, 1, 1}));
    Canvas()->RuntimeProgress_ResetToStep(3, true);
    // "middle right" and "then more" follow step 3, and both have to end by themselves within this
    // time. The option set after them still waits: the automatic tap ends lines but makes no
    // choice.
    engine.StepSeconds(3);  // nobody taps
    EXPECT_EQ(lines.back(), "then more");
    EXPECT_FALSE(Canvas()->waitingForLineContinue);
    EXPECT_TRUE(Canvas()->waitingForOptionSelection);
}

TEST_F(EpisodeDebugTest, TheProgressCopyIsWrittenAndUploadedOnlyForASignedInPlayer) {
    PlayToSecondChoice();
    const std::string user = FirebaseManager::PlayerId();
    ASSERT_FALSE(user.empty());  // signed in on the backend's stand-in
    Press("Bar/Save");
    engine.StepSeconds(1);
    EXPECT_EQ(MessageText("Title"), "DEBUG PROGRESS");
    const auto text = App::LoadText("debugProgress.json", LocalFiles::DataFolder);
    ASSERT_TRUE(text);
    EXPECT_EQ(RuntimeSave::FromJSON(*text)->VM.size(), 5u);
    // The upload is the file's exact text, stored under the player's own id.
    EXPECT_EQ(Kits().GetBackend().GetDatabase().AdminGet(user + "/debug/debugProgress"), *text);
    DismissMessage();

    FirebaseManager::SignOutDeveloper();
    // The first copy has to go, or the read below would find it and prove nothing about the second
    // save.
    ASSERT_TRUE(App::DeleteFile("debugProgress.json", LocalFiles::DataFolder));
    Panel().DebugProgressSave();
    engine.StepSeconds(1);
    EXPECT_TRUE(ReadSave("debugProgress.json"));
    EXPECT_FALSE(Message());  // the refused upload says nothing
}

TEST_F(EpisodeDebugTest, ACopyThatCannotBeReadBackIsReportedMissing) {
    PlayToSecondChoice();
    // No copy was written earlier in this test either, so reading it back finds no file and the
    // message says so.
    Canvas()->runtimeSave.reset();  // nothing to write
    Panel().DebugProgressSave();
    engine.StepSeconds(1);
    EXPECT_EQ(MessageText("Title"), "DEBUG PROGRESS");
    EXPECT_EQ(MessageText("Body"), "Not found DebugProgress.json");
}

TEST_F(EpisodeDebugTest, LoadingTheCopyReplaysItAndACopyOfAnotherEpisodeIsRefused) {
    PlayToSecondChoice();
    FirebaseManager::SignOutDeveloper();  // no upload message in the way
    Panel().DebugProgressSave();

    lines.clear();
    Press("Bar/Load");
    PlayOn();
    // Steps 1 to 4 are replayed unseen; step 5 is the copy's last, so it is shown and play goes on
    // from there.
    EXPECT_EQ(lines, (Lines{"then more"}));  // the copy's steps replayed, its last line shown
    EXPECT_EQ(Steps(), 5);
    EXPECT_FALSE(Canvas()->runtimePlayback);

    RuntimeSave other = *ReadSave("debugProgress.json");
    // Only the episode differs and the book stays the same, so the refusal below rests on the
    // episode number alone.
    other.episodeID = 2;
    ASSERT_TRUE(App::SaveText("debugProgress.json", LocalFiles::DataFolder, other.GetJSON()));
    Panel().DebugProgressLoad();
    engine.StepSeconds(1);
    EXPECT_EQ(MessageText("Title"), "NARRATIVE DEBUG LOAD");
    EXPECT_EQ(MessageText("Body"),
              "Can't playback saved marivane_1 episode 2\nwhile playing\nmarivane_1 episode 3");
}

TEST_F(EpisodeDebugTest, TheResetDeletesTheAutosaveAndPlaysFromTheStart) {
    PlayToSecondChoice();
    // Makes sure an autosave exists, so that its absence after the reset shows a deletion.
    ASSERT_TRUE(ReadSave("Autosave_marivane_1.json"));
    lines.clear();
    // Leaves every option set unanswered, so the replay stops at the first one with two steps
    // recorded: "first line" and Anna's line.
    chooseOption = [](const std::vector<std::string>&) { return -1; };
    Press("Bar/Reset");
    // Has to be checked before PlayOn, because playing on writes an autosave again.
    EXPECT_FALSE(ReadSave("Autosave_marivane_1.json"));
    PlayOn();
    EXPECT_EQ(MessageText("Title"), "DEBUG");
    EXPECT_EQ(MessageText("Body"), "RESET AUTOSAVE & REPLAY");
    EXPECT_EQ(lines.front(), "first line");
    EXPECT_EQ(Steps(), 2);
}

TEST_F(EpisodeDebugTest, TheBarOverALine) {
    chooseOption = [](const std::vector<std::string>&) { return 1; };
    NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, 3);
    StartIn("MV_Narrative");
    // Taps only until the second line appears, so the scene rests on a line and not on an option
    // set. The frame limit keeps a stuck episode from hanging the test.
    for (int frame = 0; frame < 600 && lines.size() < 2; ++frame) {
        if (Canvas()->waitingForLineContinue && lines.size() < 2) Canvas()->OnClickContinue();
        engine.StepFrame();
    }
    engine.StepSeconds(2);
    Panel().DebugOpenPanel();
    engine.StepFrame();
    // The line on screen already counts as step 2 although nobody has tapped it away: a line is
    // recorded when shown, not when ended.
    EXPECT_EQ(Header(), "Narrative Step <b>2</b> <size=20>/ 2</size>");
    Screenshot("episode_debug_bar");
}

}  // namespace
