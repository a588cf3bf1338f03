// Lines on the episode stage: the header picks the panel, the expression and the name
// plate; the text chain substitutes variables and gendered alternatives; the text is typed
// one character a frame; taps complete it and end the line; speakers take the slots and
// those who leave them go to the top bar.
#include <gtest/gtest.h>

#include "EpisodeFixture.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"
#include "support/CapturedLog.h"

namespace {

using gametest::EpisodeTest;

class LinePresentationTest : public EpisodeTest {
protected:
    // Plays the lines of a test script and waits after them.
    void PlayLines(const std::string& body) {
        PlayDownloaded("title: S01_E000\n---\n" + body + "<<delayMS 100000>>\n===\n");
    }
    NarrativeDialogGroup* Current() { return Canvas()->currentGroup.Get(); }
    std::string Shown() { return Current() && Current()->text ? Current()->text->text : "<none>"; }
    NarrativeDialogGroup* Slot(int i) { return Canvas()->groupCabaners[i].Get(); }
    std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event" && line["name"] == "ftue_landmark")
                steps.push_back(line["params"]["step_number"].get<std::string>());
        return steps;
    }
    std::vector<std::string> TopBar() {
        std::vector<std::string> members;
        for (const auto& top : Canvas()->groupSnapshot) members.push_back(top->GetCabaner());
        return members;
    }
};

TEST_F(LinePresentationTest, TheHeaderPicksThePanelTheExpressionAndTheNamePlate) {
    const struct {
        const char* line;
        const char* panel;  // "slot" for a cast member's speaker slot
        const char* shown;
        AvatarExpresion expression;  // of the speaker in the slot
        bool thinking, namePlate;
    } cases[] = {
        {"anna_happy: Hi", "slot", "Hi", AvatarExpresion::HAPPY, false, true},
        {"anna_thinking_happy: Hm", "slot", "Hm", AvatarExpresion::HAPPY, true, true},
        {"anna_happy_thinking: Hm", "slot", "Hm", AvatarExpresion::THINKING, true, true},
        {"anna_thinking: Hm", "slot", "Hm", AvatarExpresion::THINKING, true, true},
        {"anna_noname: Psst", "slot", "Psst", AvatarExpresion::IDLE, false, false},
        {"anna_a_b_c: Four", "slot", "Four", AvatarExpresion::IDLE, false, true},
        {"me: a: b", "Player", "a: b", {}, false, true},
        {"player_sad: Oh", "Player", "Oh", {}, false, true},
        {"Dear diary: today", "Narrator", "Dear diary: today", {}, false, false},
        {"text: 10(MC)30", "Narrator", "10:30", {}, false, false},
        {"No header at all", "Narrator", "No header at all", {}, false, false},
        {"srtext: ping|pong", "SRText", "ping\npong", {}, false, false},
    };
    for (const auto& c : cases) {
        PlayLines(std::string(c.line) + "\n");
        ASSERT_NE(Current(), nullptr) << c.line;
        EXPECT_EQ(Shown(), c.shown) << c.line;
        EXPECT_EQ(Current()->text->visibleCharacters, -1) << c.line;  // typed out
        if (std::string(c.panel) != "slot") {
            EXPECT_EQ(Current()->Owner().Name(), c.panel) << c.line;
            continue;
        }
        ASSERT_EQ(Current(), Canvas()->GetCabanerInGroup("anna")) << c.line;
        ASSERT_TRUE(Current()->avatarInstance) << c.line;
        EXPECT_EQ(Current()->avatarInstance->playingAnim, c.expression) << c.line;
        EXPECT_EQ(Current()->IsShowingThinkingBubble(), c.thinking) << c.line;
        EXPECT_EQ(Current()->nameGroup->ActiveSelf(), c.namePlate) << c.line;
        EXPECT_EQ(Current()->labelName->text, "Anna") << c.line;
    }
}

TEST_F(LinePresentationTest, VariablesTextKeysAndGenderedAlternatives) {
    const struct {
        const char* body;
        const char* shown;
    } cases[] = {
        {"<<set $s01000_x to \"Leo\">>\nanna: It's \\{$s01000_x\\} again\n", "It's Leo again"},
        {"<<set $s01000_x to \"process_error\">>\nanna: \\{$s01000_x\\}\n", ""},  // translated below
        {"anna: he$$she\n", "she"},
        {"<<set $MALE to true>>\nanna: he$$she\n", "he"},
        {"<<set $MALE to false>>\nanna: he$$she\n", "she"},
        {"anna: Half \\{$open\n", "Half {$open"},  // no closing brace: left alone
        {"<<set $s01000_me to \"{\" + \"$s01000_me}\">>\nanna: \\{$s01000_me\\}\n", "{$s01000_me}"},
    };
    for (const auto& c : cases) {
        PlayLines(c.body);
        const std::string expected = std::string(c.shown).empty() ? App::T("process_error") : c.shown;
        EXPECT_EQ(Shown(), expected) << c.body;
    }
}

TEST_F(LinePresentationTest, ATapDuringTypingShowsTheWholeTextAndTheNextTapEndsTheLine) {
    chooseOption = [](const auto&) { return -1; };
    NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, 0);
    StartIn("MV_Narrative");
    engine.StepFrame();
    ASSERT_EQ(lines.size(), 1u);
    for (int frame = 0; frame < 60 && Current()->text->visibleCharacters < 2; ++frame) engine.StepFrame();
    const int typed = Current()->text->visibleCharacters;  // zoe walked in, and the typing began
    EXPECT_EQ(Current()->text->text, "Welcome to the villa, Gloria!");
    engine.StepFrames(5);
    EXPECT_EQ(Current()->text->visibleCharacters, typed + 5);  // one a frame
    EXPECT_FALSE(Current()->continueItem->ActiveSelf());

    Canvas()->OnClickContinue();
    engine.StepFrame();
    EXPECT_EQ(Current()->text->visibleCharacters, -1);
    EXPECT_TRUE(Current()->continueItem->ActiveSelf());
    EXPECT_TRUE(Canvas()->waitingForLineContinue);
    EXPECT_EQ(lines.size(), 1u);
    Canvas()->OnClickContinue();
    engine.StepFrames(2);
    EXPECT_EQ(lines.size(), 2u);

    // The tap area of the scene is wired: the second line ends and the options come.
    engine.StepSeconds(2);  // typed, and the curtain has lifted
    ASSERT_TRUE(engine.Tap("Canvas/NarrativeCanvas/Separator/ClickScreen"));
    engine.StepFrames(3);
    EXPECT_TRUE(Canvas()->waitingForOptionSelection);
    EXPECT_FALSE(Canvas()->clickScreen->ActiveSelf());
}

TEST_F(LinePresentationTest, ATapMovesTheFirstTimeFunnelOnByTheLandmarkReached) {
    PlayLines("");
    const struct {
        int landmark;
        std::vector<std::string> sent;
    } cases[] = {
        {1, {"3", "4", "5", "6", "7", "8", "9"}},
        {6, {"7", "8", "9"}},
        {9, {"10"}},
        {10, {}},
        {11, {"12"}},
        {12, {"13"}},
        {13, {}},
        {14, {"15"}},
    };
    for (const auto& c : cases) {
        Save().SetFTUE_Landmark(c.landmark);
        const std::size_t before = Steps().size();
        Canvas()->OnClickContinue();
        const auto steps = Steps();
        EXPECT_EQ(std::vector(steps.begin() + before, steps.end()), c.sent) << c.landmark;
    }
}

TEST_F(LinePresentationTest, SpeakersFillTheSlotsAndTheOneWhoSpokeLongestAgoGoesToTheTopBar) {
    // zoe (already in slot 0 from the test episode) and anna fill the slots; leo replaces
    // zoe, who spoke longest ago (top bar 2); maya replaces anna (2 is taken: 3); zoe comes
    // back from the top bar into leo's slot and leo takes her portrait's place. The lines
    // are tapped away at once, so zoe's replacement starts while leo's still runs.
    PlayLines("zoe: one\nanna: two\nleo: three\nmaya: four\nzoe_happy: back\n");
    engine.StepSeconds(1);
    EXPECT_EQ(Slot(0)->GetCabaner(), "zoe");
    EXPECT_EQ(Slot(1)->GetCabaner(), "maya");
    EXPECT_TRUE(Canvas()->topCabanersBar->ActiveSelf());
    EXPECT_EQ(TopBar(), (std::vector<std::string>{"", "", "leo", "anna", "", ""}));
    ASSERT_TRUE(Slot(0)->avatarInstance);
    EXPECT_EQ(Slot(0)->avatarInstance->key, "zoe");
    EXPECT_EQ(Slot(0)->avatarInstance->playingAnim, AvatarExpresion::HAPPY);

    // Equal entry times replace slot 0; its member takes the first free slot of 2, 1, 0, 3...
    Slot(0)->spawnTS = Slot(1)->spawnTS = 5;
    Canvas()->ReplaceCabaner("sam");
    EXPECT_EQ(TopBar(), (std::vector<std::string>{"", "zoe", "leo", "anna", "", ""}));
    EXPECT_EQ(Slot(0)->GetCabaner(), "sam");
    // From slot 1 the order is 2, 3, 4, 5, 1, 0.
    Slot(0)->spawnTS = 9;
    Canvas()->ReplaceCabaner("player2");
    EXPECT_EQ(TopBar(), (std::vector<std::string>{"", "zoe", "leo", "anna", "maya", ""}));
}

TEST_F(LinePresentationTest, ALineMissingFromTheStringTableIsSkippedWithADebugLine) {
    PlayLines("");
    struct NoText : dialogue::TextProvider {
        std::optional<std::string> GetText(const dialogue::Line&) override { return std::nullopt; }
    } provider;
    gametest::CapturedLog log;
    bool completed = false;
    const auto result = Canvas()->RunLine({"line:gone-7", {}, {}}, provider, [&] { completed = true; });
    EXPECT_EQ(result, dialogue::Result::Continue);  // the story goes on at once
    EXPECT_FALSE(Canvas()->waitingForLineContinue);
    EXPECT_NE(log.All().find("line:gone-7"), std::string::npos) << log.All();
    engine.StepFrames(2);
    EXPECT_FALSE(completed);
}

TEST_F(LinePresentationTest, PendingExpressionsWaitForTheMembersNextEntry) {
    PlayLines("");
    NarrativeCanvas& canvas = *Canvas();
    EXPECT_EQ(canvas.popPendingExpression("anna", "IDLE"), "IDLE");
    canvas.pushPendingExpression("Anna", "sad");
    canvas.pushPendingExpression("", "angry");  // ignored
    EXPECT_EQ(canvas.popPendingExpression("ANNA", "IDLE"), "sad");
    EXPECT_EQ(canvas.popPendingExpression("anna", "HAPPY"), "IDLE");
    EXPECT_EQ(canvas.popPendingExpression("anna", "IDLE"), "HAPPY");
    EXPECT_EQ(canvas.popPendingExpression("", "IDLE"), "IDLE");
}

TEST_F(LinePresentationTest, VariableReferencesAndQuietReads) {
    PlayLines("<<set $S01000_Name to \"Leo\">>\n");
    NarrativeVarsRAM& vars = *Canvas()->varsRAM;
    const struct {
        const char* reference;
        const char* text;
    } cases[] = {
        {"$s01000_name", "Leo"},
        {"$S01000_NAME", "Leo"},
        {"$Nobody", "$nobody"},
        {"plain", "plain"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(vars.ReplaceVars(c.reference), c.text) << c.reference;
    EXPECT_EQ(Canvas()->ReplaceVars("{$s01000_name}, $s01000_name", false), "Leo, $s01000_name");
    EXPECT_EQ(Canvas()->ReplaceVars("$s01000_name", true), "Leo");

    const auto before = EventNames();
    const auto warnings = std::count(before.begin(), before.end(), "narrativeWarning");
    EXPECT_FALSE(vars.GetValueNoLog("$never_set").AsBool());
    engine.StepFrames(2);
    const auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "narrativeWarning"), warnings);
}

}  // namespace
