/*
 * Plays whole episodes and compares every line handed to the onLine hook, in order, with the lines
 * expected. Play runs the book's own scripts, while PlayDownloaded runs short scripts written for
 * one rule: pushes and pops, or delays. Both clear the recorded lines before the part under test,
 * but the save, the preferences and the analytics log carry on from one play to the next within a
 * test. Playing stops before the episode has taken the player home, so the tests step the end's
 * pause and the curtain themselves before they look at the scene.
 */
#include <gtest/gtest.h>

#include "EpisodeFixture.h"
#include "engine/prefs/Preferences.h"
#include "engine/time/Time.h"
#include "game/core/config/ABTests.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/home/RunnerLibrary.h"

namespace {

using gametest::EpisodeTest;
using Lines = std::vector<std::string>;

TEST_F(EpisodeTest, EpisodeOnePlaysFromItsStartNodeToExitAndReturnsHome) {
    Play(1);
    // These are the texts as the hook gets them: a cast line still carries its speaker and face,
    // such as anna_happy, where the stage's name plate shows only the name.
    const Lines expected = {
        "The sun sets over Sunset Villa as your taxi pulls up at the gate.",
        "Zoe: Welcome to the villa, Gloria!",
        "me_happy: I can't believe I'm really here.",
        "anna_happy: Hi! I'm Anna. You're going to love it here.",
        "leo: And I'm Leo. Nice to meet you.",
        "leo_happy: The pleasure is all mine.",  // the first option
        "anna_thinking: Leo already, huh? Noted.",
        "anna_happy: Come on, let me show you around.",
        "anna_happy: This is the fire pit. Every recoupling happens here.",  // the book's module
        "anna_idle: And that's the hideaway. You'll hear plenty about it.",
        "The clock by the pool reads 9(MC)45. Time for bed.",
        "Zoe: Get some rest, islanders. Tomorrow the games begin.",
    };
    EXPECT_EQ(lines, expected);
    // Read before the end is stepped, because the variables are reached through the canvas, which
    // belongs to the episode scene.
    NarrativeVarsRAM* vars = Canvas()->varsRAM.Get();
    EXPECT_EQ(vars->GetValueNoLog("$S01001_first").AsText(), "leo");
    EXPECT_TRUE(vars->GetValueNoLog("$global_arrived").AsBool());
    EXPECT_EQ(engine::prefs::Shared().GetString("TAVO2_Last_Played_Book"), "marivane_1");

    // delayMS 250, then the half second of the end.
    for (int frame = 0; frame < 120 && !RunnerLibrary::s_openBookKey; ++frame) engine.StepFrame();
    // The loop stops on the first frame that has a book key, so the save is checked before the
    // curtain has changed the scene. The two waits make 0.75 s, about 45 frames, and 120 is the
    // limit.
    EXPECT_EQ(Save().PlayingEpisode(), 2);
    EXPECT_EQ(RunnerLibrary::s_openBookKey, "marivane_1");  // further episodes are released
    EXPECT_EQ(engine::prefs::Shared().GetInt("TAVO2_Seen_Episodes_Count"), 1);
    engine.StepSeconds(3);  // the curtain
    EXPECT_EQ(Scene(), "2_MyLibrary");
    EXPECT_TRUE(Sent("episode_start"));
    EXPECT_TRUE(Sent("episode_completed"));
}

TEST_F(EpisodeTest, EpisodeTwoJumpsIntoAModuleNodeAndBackAndPassesCommandsNobodyHandles) {
    Play(2);
    // PlayOn gives up after at most 40 idle frames, far fewer than the 180 of a 3 s hold, so each
    // round steps over the hold and then plays on.
    for (int round = 0; round < 2; ++round) {  // the try-on's close-up holds 3 s with nothing else on
        engine.StepSeconds(3);
        PlayOn();
    }
    // A command without a handler must neither add a line here nor stop the ones after it.
    const Lines expected = {
        "Night falls over the villa. The lights around the pool flicker on.",
        "Zoe: Islanders, it's your first night together!",
        "Zoe: Before you choose where to go, the villa has a surprise for you.",
        "Zoe: Whatever you wear, you shine tonight.",
        "The embers of the fire pit still glow.",
        "leo_idle: Hey. Mind if I join you?",
        "The torches go out one by one.",
        "Zoe: The first couples of the summer have been chosen.",
        "leo_happy: Looks like it's you and me.",
    };
    EXPECT_EQ(lines, expected);
    engine.StepSeconds(4);
    EXPECT_EQ(Scene(), "2_MyLibrary");
}

TEST_F(EpisodeTest, TheSceneOpenedWithoutAnIdentityPlaysTheDebugEpisode) {
    // Another book is set first, so that finding marivane_1 below shows that opening the scene
    // changed it.
    App::SetBook("marivane_2");
    NarrativeCanvas::CleanInstance();
    // Play would fill in the identity, so the scene is started directly.
    StartIn("MV_Narrative");
    engine.StepFrame();
    EXPECT_EQ(NarrativeCanvas::sharedParams.bookID, 1);
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 1);
    EXPECT_EQ(App::Book(), "marivane_1");
    PlayOn();  // the opening cutscene, the scene and the host's introduction come first
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "The sun sets over Sunset Villa as your taxi pulls up at the gate.");
}

TEST_F(EpisodeTest, AVariantWithoutItsScriptPlaysTheBaseScriptAndIsCleared) {
    ABTests::LoadTestNarrative(R"({"1": {"1": "B"}})");
    // Leaving the options waiting fixes the count: episode 1 has five lines before its first
    // option set.
    chooseOption = [](const auto&) { return -1; };
    Play(1);
    EXPECT_EQ(NarrativeCanvas::sharedParams.variant, "");
    EXPECT_EQ(lines.size(), 5u);  // the base script, waiting at its options
}

// Node A pushes X; each case is what X does and what the player then sees.
TEST_F(EpisodeTest, PushAndPopReturnAfterThePushAndOnlyTheLastEndEndsTheEpisode) {
    // Only one return point is held, not a stack. In the fourth case X's push replaces A's, so Y's
    // end returns to x2, and X's end then finds nothing to return to and ends the episode without
    // a2.
    const struct {
        const char* what;
        const char* nodes;  // after A
        Lines seen;
        bool ended;  // the episode went home
    } cases[] = {
        {"popNetwork inside X", "title: X\n---\nx1\n<<popNetwork>>\nx2\n===\n", {"a1", "x1", "a2"}, true},
        {"X ends with its stop", "title: X\n---\nx1\n===\n", {"a1", "x1", "a2"}, true},
        {"X jumps to Y, which ends",
         "title: X\n---\nx1\n<<jump Y>>\n===\ntitle: Y\n---\ny1\n===\n",
         {"a1", "x1", "y1", "a2"},
         true},
        {"two pushes return after the second",
         "title: X\n---\nx1\n<<pushNetwork Y>>\nx2\n===\ntitle: Y\n---\ny1\n===\n",
         {"a1", "x1", "y1", "x2"},
         true},
        {"exit while the snapshot is held", "title: X\n---\nx1\n<<exit>>\nx2\n===\n", {"a1", "x1"}, true},
        {"a module node",
         "",
         {"a1", "anna_happy: This is the fire pit. Every recoupling happens here.",
          "anna_idle: And that's the hideaway. You'll hear plenty about it.", "a2"},
         true},
        {"an unregistered command", "title: X\n---\n<<sparkle twice>>\nx1\n===\n", {"a1", "x1", "a2"}, true},
    };
    for (const auto& c : cases) {
        // An empty node list means that the push goes to Villa_Tour, a node the downloaded script
        // does not contain.
        const std::string target = c.nodes[0] ? "X" : "Villa_Tour";
        PlayDownloaded("title: S01_E000\n---\na1\n<<pushNetwork " + target + ">>\na2\n===\n" + c.nodes);
        EXPECT_EQ(lines, c.seen) << c.what;
        engine.StepSeconds(4);
        EXPECT_EQ(Scene() == "2_MyLibrary", c.ended) << c.what;
    }
}

TEST_F(EpisodeTest, DelayWaitsRealTimeWhateverTheTimeScale) {
    const struct {
        const char* parameter;
        bool waits;  // a quarter of a second; the others wait a millisecond
    } cases[] = {{" 250", true}, {"", false}, {" abc", false}};
    for (const float scale : {4.0f, 20.0f}) {
        for (const auto& c : cases) {
            engine::Time::SetTimeScale(scale);
            // The closing delay of 100 s keeps the episode from ending while the lines are
            // compared.
            PlayDownloaded(std::string("title: S01_E000\n---\nbefore\n<<delayMS") + c.parameter +
                           ">>\nafter\n<<delayMS 100000>>\n===\n");
            // Stepping 0.2 s is 0.8 s of game time at scale 4 and 4 s at 20, so a delay of 250 ms
            // counted in game time would be over by then.
            if (c.waits) {
                engine.StepSeconds(0.2);  // a whole second of game time even at 4
                EXPECT_EQ(lines, Lines{"before"}) << c.parameter << " at " << scale;
                engine.StepSeconds(0.1);
            }
            EXPECT_EQ(lines, (Lines{"before", "after"})) << c.parameter << " at " << scale;
            engine::Time::SetTimeScale(1);
        }
    }
}

TEST_F(EpisodeTest, TheEndBooksOnlyTheNextEpisodeToFinish) {
    // The end moves the save on only when current equals playing and the run is not QA. The seen
    // count also rises for an older episode, and it runs on from row to row (1, 2, 3, 3), so the
    // order of the rows matters.
    const struct {
        const char* what;
        int current, playing;
        const char* partner;
        bool qa;
        int playingAfter;
        bool completed, season;
        int seen;
    } cases[] = {
        {"the next episode", 1, 1, "", false, 2, true, false, 1},
        {"an older episode", 1, 3, "", false, 3, false, false, 2},
        {"the last episode with a partner", 20, 20, "leo", false, 21, true, true, 3},
        {"a QA run", 1, 1, "", true, 1, false, false, 3},
    };
    for (const auto& c : cases) {
        Book().currentEpisode = c.current;
        Save().SetPlayingEpisode(c.playing);
        Save().PartnerSet("marivane_1", c.partner);
        // The log keeps the events of earlier rows, so the number of events so far marks where
        // this row's begin.
        const size_t before = EventNames().size();
        Play(0, c.qa);  // the test episode ends at once
        engine.StepSeconds(c.qa ? 0.1 : 0.6);
        EXPECT_EQ(Save().PlayingEpisode(), c.playingAfter) << c.what;
        const auto names = EventNames();
        const std::vector<std::string> sent(names.begin() + before, names.end());
        auto has = [&](const char* name) { return std::find(sent.begin(), sent.end(), name) != sent.end(); };
        EXPECT_EQ(has("episode_completed"), c.completed) << c.what;
        EXPECT_EQ(has("season_completed"), c.season) << c.what;
        EXPECT_EQ(engine::prefs::Shared().GetInt("TAVO2_Seen_Episodes_Count"), c.seen) << c.what;
        engine.StepSeconds(3);
        EXPECT_EQ(Scene(), "2_MyLibrary") << c.what;
    }
}

}  // namespace
