// The message box, the yes/no question (free and priced in gems) and the exit
// confirmation: their texts, the tags they answer and what each answer runs.
#include <gtest/gtest.h>

#include "PopupTest.h"
#include "engine/Engine.h"
#include "engine/ui/Label.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupExitGame.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupQuestion.h"
#include "support/StoreFixture.h"

namespace {

// An unset label gives a readable mismatch in the test output instead of a null dereference.
std::string Text(const engine::Ref<engine::ui::Label>& label) {
    return label ? label->VisibleText() : "(no label)";
}

// At namespace scope so that lambdas without captures can use it too.
const std::string Buttons = "PopupsUI/Canvas/PopupManager/";

}  // namespace

class StandardDialogsTest : public PopupTest {
protected:
    ::Game& Wallet() { return *App::Game(); }
};

TEST_F(StandardDialogsTest, MessageBoxTranslatesItsKeys) {
    PopupInfo* info = PopupInfo::Show("error", "networkError");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Text(info->title), "Error");
    EXPECT_EQ(Text(info->body), "Network error");
    EXPECT_EQ(Text(info->ok), "OK");
    // The fifth argument is the key for the button, replacing the default one that reads "OK".
    EXPECT_EQ(Text(PopupInfo::Show("error", "error", {}, {}, "yes")->ok), "Yes");
}

TEST_F(StandardDialogsTest, LiteralMessageBoxShowsItsTextsAsGivenAndStillTranslatesTheButton) {
    // "ok" is also a translation key: as the body it stays "ok", while the button's own text still
    // becomes "OK".
    PopupInfo* info = PopupInfo::ShowLiteral("Content download", "ok");
    EXPECT_EQ(Text(info->title), "Content download");
    EXPECT_EQ(Text(info->body), "ok");
    EXPECT_EQ(Text(info->ok), "OK");
}

// Only "{0}" takes the argument; every other brace stays as written.
TEST_F(StandardDialogsTest, TheBodyArgumentFillsEveryFirstPlaceholderAndNothingElse) {
    // An empty argument leaves "{0}" standing. In "{{0}}" the inner three characters are replaced,
    // so 7 gives "{7}", and an argument that itself holds "{0}" is not filled again.
    const struct {
        const char* body;
        const char* argument;
        const char* shown;
    } cases[] = {
        {"Win {0} gems", "", "Win {0} gems"}, {"Win {0} gems", "25", "Win 25 gems"},
        {"{0} and {0}", "x", "x and x"},      {"{1} {x} {{0}} { 0} {", "7", "{1} {x} {7} { 0} {"},
        {"{0}", "{0}{0}", "{0}{0}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(Text(PopupInfo::ShowLiteral("t", c.body, {}, c.argument)->body), c.shown);
    }
}

TEST_F(StandardDialogsTest, MessageBoxClosesOnOkTheBackKeyOrTheBackdropAndRunsOnCloseOnce) {
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas below may not capture; the engine comes in as a
        // parameter instead.
        void (*answer)(engine::testing::TestEngine&);
    } cases[] = {
        {"ok",
         [](engine::testing::TestEngine& e) { ASSERT_TRUE(e.Tap(Buttons + "PopupInfo/Panel/Buttons/Ok")); }},
        {"close button",
         [](engine::testing::TestEngine& e) { ASSERT_TRUE(e.Tap(Buttons + "PopupInfo/Panel/Close")); }},
        {"back key", [](engine::testing::TestEngine& e) { e.PressBack(); }},
        {"backdrop",
         [](engine::testing::TestEngine& e) {
             e.TapAt({40, 40});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback holds this counter by reference, so the message box must be gone before the
        // round ends. The next round also needs an empty popup layer for its own taps.
        int closed = 0;
        PopupInfo::Show("error", "networkError", [&] { ++closed; });
        Settle();
        c.answer(engine);
        engine.StepSeconds(0.1);
        // OnClose has run within a tenth of a second of the answer. The same check after Settle
        // shows that the end of the closing does not run it again.
        EXPECT_EQ(closed, 1);
        Settle();
        EXPECT_FALSE(PopupManager::ShowingPopup());
        EXPECT_EQ(closed, 1);
    }
}

TEST_F(StandardDialogsTest, AFreeQuestionShowsItsLabelsWithoutTheGem) {
    PopupQuestion* question = PopupQuestion::Show("error", "networkError");
    EXPECT_EQ(Text(question->title), "Error");
    EXPECT_EQ(Text(question->yes), "Yes");
    EXPECT_EQ(Text(question->no), "No");
    // No price was given, so the cost is zero and the gem is switched off.
    EXPECT_FALSE(question->gemIcon->ActiveSelf());

    // The final false shows title and body as given, but the button texts are still keys: "ok"
    // reads "OK" and "error" reads "Error".
    question = PopupQuestion::Show("Restart?", "All progress goes", {}, {}, "ok", "error", 0, {}, false);
    EXPECT_EQ(Text(question->title), "Restart?");
    EXPECT_EQ(Text(question->body), "All progress goes");
    EXPECT_EQ(Text(question->yes), "OK");
    EXPECT_EQ(Text(question->no), "Error");
}

TEST_F(StandardDialogsTest, APricedQuestionShowsTheGemAndThePrice) {
    for (const char* name : {"PopupQuestion", "PopupQuestionYES"}) {
        SCOPED_TRACE(name);
        // Both functions must keep the same signature for one pointer to hold either. Default
        // arguments do not work through a pointer, so the call below spells out all nine.
        auto show =
            std::string(name) == "PopupQuestion" ? &PopupQuestion::Show : &PopupQuestion::ShowPositive;
        PopupQuestion* question = show("error", "networkError", {}, {}, {}, {}, 1500, "TAG", true);
        EXPECT_EQ(question->Owner().Name(), name);
        EXPECT_TRUE(question->gemIcon->ActiveSelf());
        // The price takes the place of the yes text, with a thousands separator: 1500 reads
        // "1,500".
        EXPECT_EQ(Text(question->yes), "1,500");
        EXPECT_EQ(question->cost, 1500);
        EXPECT_EQ(question->analyticsTag, "TAG");
    }
}

TEST_F(StandardDialogsTest, QuestionAnswersAreTrimmedAndCaseBlindAndCloseIsIgnored) {
    // The two numbers are the expected runs of onYes and onNo. Spaces, tabs, line ends and case do
    // not matter, so "\tno\n" counts as no, while "close" and "maybe" run neither.
    const struct {
        const char* tag;
        int yes, no;
    } cases[] = {{"yes", 1, 0},    {" Yes ", 1, 0}, {"YES", 1, 0},
                 {"\tno\n", 0, 1}, {"close", 0, 0}, {"maybe", 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        int yes = 0, no = 0;
        PopupQuestion* question = PopupQuestion::Show(
            "error", "error", [&] { ++yes; }, [&] { ++no; });
        Settle();
        // Calling the handler directly allows tags that no button sends; the question accepts a
        // null button.
        question->OnPopupPanelButtonClick(c.tag, nullptr);
        EXPECT_EQ(yes, c.yes);
        EXPECT_EQ(no, c.no);
        // An answer marks the question for destruction once its closing animation ends; an ignored
        // tag leaves it open.
        EXPECT_EQ(question->destroyAfterAnim, c.yes + c.no > 0);
        // An unanswered question would stay up into the next round, so it is closed by hand.
        if (!question->destroyAfterAnim) Manager().Done(question, nullptr);
        Settle();
    }
}

TEST_F(StandardDialogsTest, TheBackKeyNeverAnswersAQuestion) {
    int answers = 0;
    // Both callbacks raise the same counter, so either answer would show up.
    PopupQuestion* question = PopupQuestion::Show(
        "error", "error", [&] { ++answers; }, [&] { ++answers; });
    Settle();
    engine.PressBack();
    // The same point closes a message box, but a question has to be answered by its buttons.
    engine.TapAt({40, 40});
    Settle();
    EXPECT_EQ(answers, 0);
    EXPECT_EQ(Manager().frontPopup, question);
    EXPECT_EQ(question->state, Popup::State::Idle);
}

TEST_F(StandardDialogsTest, APricedYesPaysOnceAndThenRunsOnYes) {
    // 20 gems at a price of 5: paying once leaves 15, while charging for both taps would leave 10.
    Wallet().SetGems(20);
    int yes = 0;
    PopupQuestion::Show(
        "error", "error", [&] { ++yes; }, {}, {}, {}, 5, "RESTART");
    Settle();
    const std::string button = Buttons + "PopupQuestion/Panel/Buttons/Yes";
    ASSERT_TRUE(engine.Tap(button));
    ASSERT_TRUE(engine.Tap(button));  // a double tap
    Settle();
    EXPECT_EQ(Wallet().Gems(), 15);
    EXPECT_EQ(yes, 1);
    EXPECT_FALSE(PopupManager::ShowingPopup());
}

TEST_F(StandardDialogsTest, APricedYesWithTooFewGemsLeavesTheQuestionOpen) {
    // Two gems short of the price of 5, so yes leads to the store instead of running the callback.
    Wallet().SetGems(3);
    int yes = 0;
    PopupQuestion* question = PopupQuestion::Show(
        "error", "error", [&] { ++yes; }, {}, {}, {}, 5, "RESTART");
    Settle();
    question->OnPopupPanelButtonClick("yes", nullptr);
    Settle();
    EXPECT_TRUE(gametest::StoreShowing()) << "the store opens over the question";
    gametest::CloseStore(engine);  // nothing bought
    Settle();
    EXPECT_EQ(Wallet().Gems(), 3);
    EXPECT_EQ(yes, 0);
    // With the store closed and no gems gained, the question is in front again and idle, ready for
    // another answer.
    EXPECT_EQ(Manager().frontPopup, question);
    EXPECT_EQ(question->state, Popup::State::Idle);
}

// The three ways out are tried in turn: the resume tag, the back key and the Exit button. Exit
// comes last because it asks the engine to quit and leaves its popup up.
TEST_F(StandardDialogsTest, ExitConfirmationResumesOrEndsTheGame) {
    PopupExitGame* exit = PopupExitGame::Show("");
    Settle();
    EXPECT_EQ(engine.LabelText(Buttons + "PopupExitGame/Panel/Buttons/Resume/Label"), "Stay");
    EXPECT_EQ(engine.LabelText(Buttons + "PopupExitGame/Panel/Title"), "Leaving already?");
    // The leading space shows that this popup trims its tags too.
    exit->OnPopupPanelButtonClick(" Resume", nullptr);
    EXPECT_TRUE(exit->destroyAfterAnim);
    Settle();

    PopupExitGame::Show("");
    Settle();
    engine.PressBack();
    Settle();
    EXPECT_FALSE(PopupManager::ShowingPopup());

    exit = PopupExitGame::Show("");
    Settle();
    // Changing the gems gives the save unsaved data, so finding dirty false afterwards shows that
    // Exit wrote it.
    Wallet().SetGems(7);  // something to save
    ASSERT_TRUE(engine.Tap(Buttons + "PopupExitGame/Panel/Buttons/Exit"));
    engine.StepSeconds(0.1);
    EXPECT_TRUE(engine::Engine::QuitRequested());
    EXPECT_EQ(Manager().frontPopup, exit);  // it stays up while the game ends
    EXPECT_FALSE(Wallet().dirty);           // saved
}
