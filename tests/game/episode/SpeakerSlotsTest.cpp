// The speaker slots and the top bar of the episode stage, driven directly on the real
// scene while the story waits: placing members, expressions and bubbles, replacements,
// and the portraits' pictures.
#include <gtest/gtest.h>

#include "EpisodeFixture.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Targets.h"
#include "engine/ui/Picture.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"

namespace {

using gametest::EpisodeTest;

// Drives the speaker slots and the portraits of the top bar by direct calls, without a script
// telling them what to do. The fixture plays an episode that is nothing but a long delay and
// empties the slots, so the story does not interfere and a test starts from a bare stage. Calls
// such as setting a member change the slot's name at once, while walking in, leaving and replacing
// need game time; the tests therefore check once right after the call and again after stepping the
// engine.
class SpeakerSlotsTest : public EpisodeTest {
protected:
    void SetUp() override {
        EpisodeTest::SetUp();
        PlayDownloaded("title: S01_E000\n---\n<<delayMS 100000>>\n===\n");
        for (const auto& slot : Canvas()->groupCabaners) slot->ReleaseNow();  // the test episode's cast
        // Lets the released slots settle before a test fills them or counts their avatars.
        engine.StepFrames(2);
    }
    NarrativeDialogGroup& Slot(int i) { return *Canvas()->groupCabaners[i]; }
    NarrativeDialogSnapshot& Top(int i) { return *Canvas()->groupSnapshot[i]; }
    // Counts what really hangs under the slot, so an old avatar left behind shows up even when
    // avatarInstance no longer points to it.
    static std::size_t AvatarsUnder(const NarrativeDialogGroup& slot) {
        return slot.avatarRoot->GetComponentsInChildren<AvatarCabaner>(true).size();
    }
    // The tests compare the loaded picture with the one on the portrait, so the path here has to
    // match the one the portrait loads from.
    static std::shared_ptr<engine::ui::Picture> Portrait(const std::string& name) {
        return engine::Resources::Load<engine::ui::Picture>("Books/BooksData/marivane_1/Snapshots/" + name);
    }
};

// SetCabaner returns true when it puts an avatar into the panel and false when the panel already
// has one. The avatar keeps the key it was made with, "Anna", while the slot reports its member in
// lower case; after the second call the slot says leo but still shows anna's avatar. To change the
// avatar as well, a slot has to be replaced or emptied first.
TEST_F(SpeakerSlotsTest, APanelKeepsItsAvatarAndAMemberWithoutALookStandsInThePlayers) {
    NarrativeDialogGroup& slot = Slot(0);
    EXPECT_TRUE(slot.SetCabaner("Anna", AvatarDress::DAYWEAR));
    AvatarCabaner* anna = slot.avatarInstance.Get();
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->key, "Anna");
    EXPECT_EQ(slot.GetCabaner(), "anna");
    EXPECT_EQ(slot.labelName->text, "Anna");

    EXPECT_FALSE(slot.SetCabaner("leo", AvatarDress::EVENINGWEAR));  // renamed and re-dressed only
    EXPECT_EQ(slot.avatarInstance.Get(), anna);
    EXPECT_EQ(slot.GetCabaner(), "leo");
    EXPECT_EQ(slot.GetDress(), AvatarDress::EVENINGWEAR);

    // A member without a look of their own still fills the slot: the name stays "stranger", the
    // label shows "?", and IsCabaner ignores case.
    EXPECT_TRUE(Slot(1).SetCabaner("stranger", AvatarDress::DAYWEAR));
    ASSERT_TRUE(Slot(1).avatarInstance);
    EXPECT_EQ(Slot(1).avatarInstance->key, "Player");  // the player's avatar always answers to "Player"
    EXPECT_EQ(Slot(1).GetCabaner(), "stranger");
    EXPECT_EQ(Slot(1).labelName->text, "?");
    EXPECT_TRUE(Slot(1).IsCabaner("STRANGER"));
    EXPECT_EQ(Slot(1).GetCurrentExpression(), AvatarExpresion::IDLE);
}

TEST_F(SpeakerSlotsTest, AMemberWalksInFromTheEdgeAndOutAgain) {
    NarrativeDialogGroup& slot = Slot(0);
    slot.SetCabaner("anna", AvatarDress::DAYWEAR);
    engine::GameObject& avatar = slot.avatarInstance->Owner();
    // No time has passed yet, so the avatar still stands at its starting offset; 0.4 s later it
    // has reached 0, the middle of its root.
    EXPECT_FLOAT_EQ(engine::LocalPosition(avatar).x, slot.startPos);
    engine.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(engine::LocalPosition(avatar).x, 0);

    // The slot keeps its member's name until the walk out is over, and then drops the name and the
    // avatar together. The reference taken above must not be used after that.
    slot.StartRoutine(slot.CR_Goout());
    EXPECT_EQ(slot.GetCabaner(), "anna");  // leaving
    engine.StepSeconds(0.4);
    EXPECT_TRUE(slot.IsEmpty());
    EXPECT_FALSE(slot.avatarInstance);
    EXPECT_EQ(AvatarsUnder(slot), 0u);
}

// Names are matched without regard to case, synonyms map to a shown expression ("worried" to
// EMBARRASSED), and a number picks one by its value. The bubble appears when it is asked for or
// when the expression is THINKING, so "sad" can have one too.
TEST_F(SpeakerSlotsTest, ExpressionsBubblesAndSynonyms) {
    NarrativeDialogGroup& slot = Slot(0);
    slot.SetCabaner("anna", AvatarDress::DAYWEAR);
    slot.ShowText(true);
    const struct {
        const char* expression;
        bool thinking;
        AvatarExpresion shown;
        bool bubble;  // the thinking bubble
    } cases[] = {
        {"happy", false, AvatarExpresion::HAPPY, false},
        {"LaUgHiNg", false, AvatarExpresion::HAPPY, false},
        {"worried", false, AvatarExpresion::EMBARRASSED, false},
        {"THINKING", false, AvatarExpresion::THINKING, true},
        {"sad", true, AvatarExpresion::SAD, true},
        {"9", false, AvatarExpresion::THINKING, true},
    };
    // The cases run on one avatar without a reset, so every case also has to undo what the one
    // before it left, such as the bubble.
    for (const auto& c : cases) {
        slot.SetCabanerExpression(c.expression, c.thinking);
        EXPECT_EQ(slot.avatarInstance->playingAnim, c.shown) << c.expression;
        EXPECT_EQ(slot.IsShowingThinkingBubble(), c.bubble) << c.expression;
    }
    // An empty expression only sets the bubble, and leaving the bubble ends a thought.
    slot.SetCabanerExpression("sad", true);
    // Closing the bubble also drops the sad face back to idle, although no expression was given.
    slot.SetCabanerExpression("", false);
    EXPECT_FALSE(slot.IsShowingThinkingBubble());
    EXPECT_EQ(slot.avatarInstance->playingAnim, AvatarExpresion::IDLE);
    // Hiding the talk of a thinking avatar ends the thought.
    slot.SetCabanerExpression("thinking", false);
    slot.ShowTalk(false);
    EXPECT_EQ(slot.avatarInstance->playingAnim, AvatarExpresion::IDLE);
}

// From the call on, the slot answers to the incoming member while the old avatar is still walking
// out. An expression set in that gap belongs to the newcomer: leo arrives ANGRY, not with the IDLE
// passed to Replace. Code that reads avatarInstance during a replacement still gets the old
// avatar.
TEST_F(SpeakerSlotsTest, AReplacementNamesTheIncomingMemberAndHandsItTheExpressionSetMeanwhile) {
    NarrativeDialogGroup& slot = Slot(0);
    slot.SetCabaner("anna", AvatarDress::DAYWEAR);
    // Lets anna finish walking in, so the replacement starts from a member who is standing.
    engine.StepSeconds(0.4);
    slot.Replace("leo", AvatarDress::DAYWEAR, AvatarExpresion::IDLE);
    EXPECT_FALSE(slot.IsEmpty());
    EXPECT_EQ(slot.GetCabaner(), "leo");
    EXPECT_EQ(slot.avatarInstance->key, "anna");  // still walking out
    slot.SetCabanerExpression("angry", false);
    // Long enough for the old avatar to leave and the new one to take its place.
    engine.StepSeconds(0.6);
    ASSERT_TRUE(slot.avatarInstance);
    EXPECT_EQ(slot.avatarInstance->key, "leo");
    EXPECT_EQ(slot.avatarInstance->playingAnim, AvatarExpresion::ANGRY);
    EXPECT_EQ(slot.GetCabaner(), "leo");
    EXPECT_FALSE(slot._replacingInCourse);
    EXPECT_EQ(AvatarsUnder(slot), 1u);  // the old one is gone
}

// Unlike the slots, a portrait takes expression names in their exact case: "HAPPY" finds its
// picture, "happy" falls back to idle, and the number "4" gives HAPPY again. The dress can fall
// back as well: HAPPY in PARTYWEAR ends as the idle SWIMWEAR picture.
TEST_F(SpeakerSlotsTest, APortraitIsTheExpressionInTheDressWithIdleFallBacks) {
    NarrativeDialogSnapshot& top = Top(0);
    const struct {
        AvatarDress dress;
        const char* expression;
        const char* picture;
    } cases[] = {
        {AvatarDress::DAYWEAR, "HAPPY", "anna_HAPPY_DAYWEAR"},
        {AvatarDress::DAYWEAR, "happy", "anna_IDLE_DAYWEAR"},  // exact names only
        {AvatarDress::DAYWEAR, "CTS_FLIRTY", "anna_IDLE_DAYWEAR"},
        {AvatarDress::PARTYWEAR, "HAPPY", "anna_IDLE_SWIMWEAR"},
        {AvatarDress::EVENINGWEAR, "4", "anna_HAPPY_EVENINGWEAR"},
    };
    for (const auto& c : cases) {
        top.Init("marivane_1", "Anna", c.dress);
        top.SetCabanerExpression(c.expression);
        EXPECT_EQ(top.GetCabaner(), "anna");
        // The text is kept as it was given, even where the picture falls back to idle.
        EXPECT_EQ(top.currentExpression, c.expression);
        // If the expected picture failed to load, the comparison below could pass on two empty
        // pointers.
        ASSERT_NE(Portrait(c.picture), nullptr) << c.picture;
        EXPECT_EQ(top.cabanerPic->picture, Portrait(c.picture)) << c.expression;
        EXPECT_TRUE(top.Owner().ActiveSelf());
    }
    // A skin override dresses the portrait; an unknown member keeps the last picture.
    SceneSkinManager::SetSkin("anna", "eveningwear");
    // The override wins over the DAYWEAR passed in. Init also returns the portrait to idle, since
    // the last expression set above was "4", which showed HAPPY.
    top.Init("marivane_1", "anna", AvatarDress::DAYWEAR);
    EXPECT_EQ(top.cabanerPic->picture, Portrait("anna_IDLE_EVENINGWEAR"));
    top.Init("marivane_1", "nobody", AvatarDress::DAYWEAR);
    EXPECT_EQ(top.cabanerPic->picture, Portrait("anna_IDLE_EVENINGWEAR"));
    top.ReleaseNow();
    EXPECT_TRUE(top.IsEmpty());
    EXPECT_FALSE(top.Owner().ActiveSelf());
}

}  // namespace
