// The relationship commands and script functions through the real runner: the comparison
// and ranking functions with their fallbacks, affinity changes, couples and leaving.
#include <gtest/gtest.h>

#include "EpisodeFixture.h"
#include "dialogue/runtime/Runner.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/prefs/Preferences.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/episode/NarrativeVars.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/PopupCouple.h"
#include "game/episode/PopupObjectName.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "support/Screenshot.h"

namespace {

using gametest::EpisodeTest;

// Writes small scripts, plays them through the real runner and then reads the result from the
// canvas: its variables, the cast's state, the speaker slots and the popup in front. PlayScript
// wraps a test's body in a story node that ends on a long delay, so the stage is still standing
// when the expectations look at it. The command handler installed before the play fills the shared
// list of marks, which a test that times more than one script has to clear in between. The last
// test plays a whole episode of the book instead, on affinities stored beforehand.
class RelationshipsTest : public EpisodeTest {
protected:
    // The vocabulary has to be in place before a script is played, because the scripts of the
    // timing test use the extra command.
    void SetUp() override {
        EpisodeTest::SetUp();
        // <<mark>> notes the game time, so a test can time the commands between two marks.
        NarrativeCanvas::testVocabulary = [this](dialogue::Runner& runner) {
            runner.AddCommandHandler("mark", [this](const std::vector<std::string>&) {
                marks.push_back(engine::Time::TotalTime());
            });
        };
    }
    // The handler captured this fixture, while the vocabulary is a static of the canvas and
    // outlives it. Emptying it keeps a later test from calling into a destroyed object.
    void TearDown() override { NarrativeCanvas::testVocabulary = {}; }
    // The effects the member's slot shows: the template names of the copies.
    std::vector<std::string> Effects(const std::string& member) {
        std::vector<std::string> names;
        NarrativeDialogGroup* slot = Canvas()->GetCabanerInGroup(member);
        // A member who is off stage gives an empty list, the same as a slot without effects. A
        // test that needs to tell the two apart has to check the slot itself.
        if (!slot) return names;
        for (std::size_t i = 0; i < slot->affinityRoot->ChildCount(); ++i) {
            engine::GameObject* effect = slot->affinityRoot->Child(i);
            // The templates hang under the same root as their copies, and the suffix of the copy's
            // name tells them apart.
            if (!effect->Name().ends_with("(Clone)")) continue;
            EXPECT_TRUE(effect->ActiveSelf());
            EXPECT_TRUE(effect->GetComponent<engine::ParticleEmitter>()->destroyWhenStopped);
            names.push_back(effect->Name());
        }
        return names;
    }
    std::vector<double> marks;
    // Plays the script on through the commands' short waits.
    void PlayScript(const std::string& body) {
        // The delay is 100 s of story time, far longer than these tests step, so the episode does
        // not end under the expectations. It is appended directly to the body, which therefore has
        // to end in a line break.
        PlayDownloaded("title: S01_E000\n---\n" + body + "<<delayMS 100000>>\n===\n");
        // At 60 frames a second this is half a second, more than the 0.275 s that the slowest
        // timed command below takes.
        engine.StepFrames(30);
        PlayOn();
    }
    NarrativeVarsRAM& Vars() { return *Canvas()->varsRAM; }
    std::string Text(const std::string& name) { return Vars().GetValueNoLog(name).AsText(); }
};

// On a tie min2 gives the first index, but max2, max3 and min3 give the later one: min3(4, 4, 9)
// is 1. Text that is no number ranks as 0 would, so max3(1, "x", 3) is 2. affinityEX ranks from
// the highest, here anna 3, leo 1, sam -2; places 0 and 1 both mean the first, -1 the last, and
// places beyond the ends are clamped. Names after "NOT" are left out, and unknown names are
// skipped.
TEST_F(RelationshipsTest, FunctionsPickTheirIndexNameAndFormat) {
    const struct {
        const char* expression;
        const char* result;
    } cases[] = {
        {"max2(5, 5)", "1"},
        {"max2(7, 5)", "0"},
        {"max2(\"lots\", 5)", "1"},
        {"min2(5, 5)", "0"},
        {"min2(7, 5)", "1"},
        {"min2(\"lots\", 5)", "0"},
        {"max3(9, 9, 9)", "2"},
        {"max3(1, 9, 3)", "1"},
        {"max3(9, 1, 3)", "0"},
        {"max3(1, \"x\", 3)", "2"},
        {"min3(4, 4, 9)", "1"},
        {"min3(1, 4, 9)", "0"},
        {"min3(5, 5, 5)", "2"},
        {"min3(\"x\", 4, 9)", "0"},
        {"name(\"mARIA del mar\")", "Maria Del Mar"},
        {"hashtag(\"love\")", "<color=#6767ff>#love</color>"},
        {"affinityEX(1, \"anna\", \"leo\", \"sam\")", "anna"},
        {"affinityEX(0, \"anna\", \"leo\", \"sam\")", "anna"},
        {"affinityEX(2, \"anna\", \"leo\", \"sam\")", "leo"},
        {"affinityEX(-1, \"anna\", \"leo\", \"sam\")", "sam"},
        {"affinityEX(9, \"anna\", \"leo\", \"sam\")", "sam"},
        {"affinityEX(-9, \"anna\", \"leo\", \"sam\")", "anna"},
        {"affinityEX(1, \"anna\", \"leo\", \"NOT\", \"anna\")", "leo"},
        {"affinityEX(1, \"nobody\", \"sam\")", "sam"},
        {"affinityEX(1, \"nobody\")", ""},
        {"traitAffinity(\"anna\")", "3"},
        {"trait(\"female\", \"leo\")", "False"},
        {"trait(\"name\", \"anna\")", "Anna"},
        {"trait(\"female\", \"nobody\")", ""},
        {"minAffinity(\"anna\", \"leo\")", "leo"},
        {"maxAffinity(\"sam\", \"leo\")", "leo"},
        {"maxAffinity(\"anna\", \"nobody\")", ""},
    };
    for (const auto& c : cases) {
        // The affinities start afresh with every play: traitAffinity gives 3 although the earlier
        // cases of this loop also gave anna 3. The result goes through a script variable and is
        // read as text, so indexes, names and booleans can share one table.
        PlayScript("<<affinity anna 3>>\n<<affinity leo 1>>\n<<affinity sam -2>>\n<<set $s01000_result to " +
                   std::string(c.expression) + ">>\nresult {$s01000_result}\n");
        EXPECT_EQ(Text("$s01000_result"), c.result) << c.expression;
    }
}

// No affinity command runs here, so the two members stand equal and the order of the arguments
// decides.
TEST_F(RelationshipsTest, EqualAffinityGivesMinTheFirstAndMaxTheSecond) {
    PlayScript(
        "<<set $s01000_min to minAffinity(\"anna\", \"leo\")>>\n"
        "<<set $s01000_max to maxAffinity(\"anna\", \"leo\")>>\nend\n");
    EXPECT_EQ(Text("$s01000_min"), "anna");
    EXPECT_EQ(Text("$s01000_max"), "leo");
}

// Anna goes 0, 1, 3, then 2 through the name taken from a variable, then 0 and at last 3. The
// amount that is no number, the missing amount and the effect command after them leave the 3 as it
// is.
TEST_F(RelationshipsTest, AffinityMovesByWholeNumbersOnly) {
    PlayScript(
        "<<set $s01000_who to \"anna\">>\n<<affinity anna 1>>\n<<affinity anna 2>>\n<<affinity {$s01000_who} "
        "-1>>\n<<affinity anna -2>>\n"
        "<<affinity anna 3>>\n<<affinity anna abc>>\n<<affinity anna>>\n<<exploji anna STARSTRUCK>>\nend\n");
    EXPECT_EQ(Text("$s01000_anna_affinity_trait"), "3");
    EXPECT_EQ(Vars().GetCabaner("anna")->affinity, 3);
    // Reaching the last line shows that the malformed commands did not stop the story.
    EXPECT_EQ(lines.back(), "end");
}

// The player may stand on either side of the command, and the name is stored in lower case. The
// second script replaces leo with sam as the partner. Uncoupling zoe marks her "NONE" but leaves
// anna, the other half, with an empty value, so code that asks whether a member is single has to
// expect both.
TEST_F(RelationshipsTest, CouplesSetThePartnerAndTheCastState) {
    PlayScript("<<couple player Leo>>\nfirst\n");
    EXPECT_EQ(Save().Partner("marivane_1"), "leo");
    EXPECT_EQ(Vars().GetCabaner("leo")->couple, "player");

    PlayScript(
        "<<couple sam player>>\n<<coupleNoView anna zoe>>\n<<uncouple zoe>>\n<<leave maya>>\nsecond\n");
    EXPECT_EQ(Save().Partner("marivane_1"), "sam");
    EXPECT_EQ(Vars().GetCabaner("sam")->couple, "player");
    EXPECT_EQ(Vars().GetCabaner("zoe")->couple, "NONE");
    EXPECT_EQ(Vars().GetCabaner("anna")->couple, "");  // her partner left her
    EXPECT_EQ(Vars().GetCabaner("maya")->couple, "OUT");
    EXPECT_EQ(lines.back(), "second");
}

// There are effects for one and two points up or down, and the face follows the sign. A change of
// 3 has no effect of its own and leaves the face idle. The exploji command shows an effect without
// touching the face, and its names are case sensitive: "starstruck" shows nothing.
TEST_F(RelationshipsTest, AffinityShowsItsEffectOnTheMembersSlot) {
    const struct {
        const char* command;
        std::vector<std::string> effects;
        AvatarExpresion expression;
    } cases[] = {
        {"affinity anna 1", {"AffinityPlus1(Clone)"}, AvatarExpresion::HAPPY},
        {"affinity anna 2", {"AffinityPlus2(Clone)"}, AvatarExpresion::HAPPY},
        {"affinity anna -1", {"AffinityMinus1(Clone)"}, AvatarExpresion::SAD},
        {"affinity anna -2", {"AffinityMinus2(Clone)"}, AvatarExpresion::SAD},
        {"affinity anna 3", {}, AvatarExpresion::IDLE},
        {"exploji anna STARSTRUCK", {"AffinityPlus1(Clone)"}, AvatarExpresion::IDLE},
        {"exploji anna HEARTEYES", {"AffinityPlus1(Clone)"}, AvatarExpresion::IDLE},
        {"exploji anna starstruck", {}, AvatarExpresion::IDLE},
    };
    for (const auto& c : cases) {
        // Her line brings anna on stage first; without a slot the command would have nowhere to
        // show its effect.
        PlayScript(std::string("anna: Hi\n<<") + c.command + ">>\nafter\n");
        EXPECT_EQ(Effects("anna"), c.effects) << c.command;
        if (c.command == std::string("affinity anna 2"))
            gametest::SaveScreenshot(engine, "affinity_plus_two");
        EXPECT_EQ(Canvas()->GetCabanerInGroup("anna")->avatarInstance->playingAnim, c.expression)
            << c.command;
    }
}

TEST_F(RelationshipsTest, ForceShowBringsAnOffStageMemberOnFirst) {
    const double frame = 1.0 / 60;
    const struct {
        const char* command;
        double seconds;  // from the command to the next line
        bool onStage;
    } cases[] = {
        {"affinity leo 1 show", 0.125 + 0.15, true},
        {"affinity leo 1 YES", 0.125 + 0.15, true},
        {"affinity leo 1", 0, false},
        {"exploji leo HEARTEYES true", 0.125 + 0.15, true},
    };
    for (const auto& c : cases) {
        // The fixture keeps the marks across plays, so leftovers would break the count of two
        // below.
        marks.clear();
        PlayScript(std::string("<<mark>>\n<<") + c.command + ">>\n<<mark>>\nafter\n");
        ASSERT_EQ(marks.size(), 2u) << c.command;
        // The tolerance is about 0.042 s, smaller than either wait, so a case that lost one of
        // them would still fail.
        EXPECT_NEAR(marks[1] - marks[0], c.seconds, 2.5 * frame) << c.command;
        // The third case expects leo off stage although the two before it brought him on, so it
        // also relies on a new play starting with an empty stage.
        EXPECT_EQ(Canvas()->GetCabanerInGroup("leo") != nullptr, c.onStage) << c.command;
        EXPECT_EQ(Effects("leo").size(), c.onStage ? 1u : 0u) << c.command;
    }
    marks.clear();
    PlayScript("leo: Hi\n<<mark>>\n<<affinity leo 1>>\n<<mark>>\nafter\n");
    EXPECT_NEAR(marks[1] - marks[0], 0.15, 2.5 * frame);  // on stage already: no wait for the slot
}

TEST_F(RelationshipsTest, TheCoupleAndTheNamingPopupsHoldTheStoryUntilTheyClose) {
    App::Game()->PlayerNameSet("marivane_1", "Gloria");
    // Otherwise the fixture would answer the popups itself, and there would be none in front to
    // look at.
    answerPopups = false;
    for (const char* couple : {"couple leo anna", "couple player sam"}) {
        SCOPED_TRACE(couple);
        PlayScript(std::string("leo: Hi\nanna: Hey\n<<") + couple + ">>\nafter\n");
        auto* popup = dynamic_cast<PopupCouple*>(PopupManager::Instance()->frontPopup.Get());
        ASSERT_TRUE(popup);
        engine.StepSeconds(1.5);  // opened and unlocked
        EXPECT_NE(lines.back(), "after");
        gametest::SaveScreenshot(engine, std::string("couple_popup_") +
                                             (popup->avatar3->Owner().ActiveSelf() ? "player" : "pair"));
        PopupManager::Instance()->CloseFront();
        PlayOn();
        EXPECT_EQ(lines.back(), "after");
    }

    PlayScript("leo: Hi\n<<objectName $s01000_dog>>\nafter {$s01000_dog}\n");
    engine.StepSeconds(0.5);
    auto* naming = dynamic_cast<PopupObjectName*>(PopupManager::Instance()->frontPopup.Get());
    ASSERT_TRUE(naming);
    // With the click screen off, a tap cannot move the story on while the name is being asked for.
    EXPECT_FALSE(Canvas()->clickScreen->ActiveSelf());
    // This name is refused and the popup stays open, so the same object can take the second try.
    naming->inputField->SetText("Jo-Jo");
    naming->ButtonClick();
    engine.StepSeconds(0.3);
    gametest::SaveScreenshot(engine, "object_name_not_valid");
    // The answer has to be registered before the click that sends the request.
    web->Answer(Settings::Current().nameFilter + "/nameFilter", engine::web::FakeAnswer::Ok("Rex"));
    naming->inputField->SetText("Rex");
    naming->ButtonClick();
    engine.StepSeconds(0.2);  // answered, closing; the story waits 0.5 s more
    // The name is kept twice: as a variable for the script's next line, and as a preference, from
    // which a replay can take it without asking again. Both are written before the story moves on.
    EXPECT_EQ(Text("$s01000_dog"), "Rex");
    EXPECT_EQ(engine::prefs::Shared().GetString("$s01000_dog"), "Rex");
    EXPECT_TRUE(Canvas()->waitingForLineContinue);
    engine.StepSeconds(0.5);
    EXPECT_TRUE(Canvas()->clickScreen->ActiveSelf());
    PlayOn();
    EXPECT_EQ(lines.back(), "after Rex");
}

TEST_F(RelationshipsTest, EpisodeFourOffersWhatTheAffinitiesAllowAndEndsOnTheStrangerAtTheGate) {
    // Earlier episodes left Anna closest, then Leo, then Sam.
    NarrativeVars* stored = App::GetNarrativeVars();
    // The values belong to season 1, episode 2 and must be stored before the play, since episode 4
    // builds its options and its ranking on them.
    stored->SetEpisodeVar(1, 2, "$s01002_anna_affinity_trait", std::int64_t{3});
    stored->SetEpisodeVar(1, 2, "$s01002_leo_affinity_trait", std::int64_t{2});
    stored->SetEpisodeVar(1, 2, "$s01002_sam_affinity_trait", std::int64_t{1});
    std::vector<std::size_t> offered;
    chooseOption = [&offered](const std::vector<std::string>& texts) {
        // Notes the size of every option set shown and takes the first option, which fixes the
        // path the expectations below describe.
        offered.push_back(texts.size());
        return 0;
    };
    Play(4);
    EXPECT_EQ(offered, (std::vector<std::size_t>{2, 4}));  // not Sam as a partner; everyone to talk to
    ASSERT_GE(lines.size(), 3u);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "me_thinking: Whatever happens, I know who I trust most: Anna."),
              lines.end());
    EXPECT_EQ(lines.back(), "me_surprised: Wait. I know that face...");
    EXPECT_EQ(Save().Partner("marivane_1"), "leo");
    EXPECT_EQ(Vars().GetCabaner("maya")->couple, "OUT");
    EXPECT_EQ(Vars().GetCabaner("leo")->couple, "player");
    // Gives the end of the episode time to lead back to the library scene.
    engine.StepSeconds(4);
    EXPECT_EQ(Scene(), "2_MyLibrary");
}

}  // namespace
