// Option sets on the episode stage: the reveal, premium options priced by their letters
// and paid in gems once per option id, the choice identifiers, and episode 1 of the sample
// book played with its priced option bought and then offered again for free.
#include <gtest/gtest.h>

#include "EpisodeFixture.h"
#include "dialogue/runtime/Runner.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeOption.h"
#include "game/rewards/store/PopupStore.h"
#include "kits/Records.h"
#include "support/StoreFixture.h"

namespace {

using gametest::EpisodeTest;

// Drives the option buttons of the episode canvas directly: a script is played until its set
// shows, then tests step the engine, click, and compare the buttons with the save and the
// analytics log.
class ChoicesTest : public EpisodeTest {
protected:
    // Plays a test script up to its option set, which waits for the test.
    void PlayUpToOptions(const std::string& body) {
        // Answering -1 picks nothing, so the set stays open until a test clicks a button itself.
        chooseOption = [](const auto&) { return -1; };
        // The tail belongs to whichever node the body leaves open, so a body may close S01_E000
        // and open another. The long delay holds the story there, which keeps "after the choice"
        // the last line while a test looks.
        PlayDownloaded("title: S01_E000\n---\n" + body + "after the choice\n<<delayMS 100000>>\n===\n");
    }
    NarrativeOption& Button(int i) { return *Canvas()->GetOption(i); }
    int Shown() {
        int shown = 0;
        for (const auto& button : Canvas()->optionsButtons) shown += button->Owner().ActiveSelf();
        return shown;
    }
    // ASSERT_TRUE needs a void function and leaves only this helper. After a failed assertion no
    // click happens, but the calling test still runs on.
    void Choose(int i) {
        ASSERT_TRUE(Button(i)._button->interactable);
        Button(i)._button->Click();
    }
    // Builds one line per option by putting its index in place of the first "{}": Options(2) gives
    // "-> choice 0" and "-> choice 1". The form must contain "{}", or replace throws
    // std::out_of_range.
    static std::string Options(int count, const char* form = "-> choice {}\n") {
        std::string options;
        for (int i = 0; i < count; ++i) {
            std::string option = form;
            option.replace(option.find("{}"), 2, std::to_string(i));
            options += option;
        }
        return options;
    }
    // The parameters of the analytics events of that name, in order.
    std::vector<nlohmann::ordered_json> Events(const std::string& name) {
        std::vector<nlohmann::ordered_json> found;
        // The whole log is read again on each call, so events of earlier choices are included; a
        // test that wants the latest one takes back().
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            if (line["type"] == "event" && line["name"] == name) found.push_back(line["params"]);
        return found;
    }
};

TEST_F(ChoicesTest, ButtonsAppearOneAfterAnotherAndOnlyEightOfThem) {
    const struct {
        int options;
        double step;  // seconds between two buttons
        // The player's text stays visible beside three options and gives way to sets of five and
        // nine, the same sets that reveal at the faster step.
        bool playerTextHidden;
    } cases[] = {{3, 0.15, false}, {5, 0.075, true}, {9, 0.075, true}};
    for (const auto& c : cases) {
        PlayUpToOptions("me: Hmm.\n" + Options(c.options));
        ASSERT_TRUE(Canvas()->waitingForOptionSelection) << c.options;
        EXPECT_EQ(Shown(), 1) << c.options;
        EXPECT_EQ(Canvas()->groupPlayer->textRoot->ActiveSelf(), !c.playerTextHidden) << c.options;
        Button(0)._button->Click();  // taps during the reveal do nothing
        // Nine options still expect only MAX_OPTIONS buttons, so the checks below stay within the
        // buttons the canvas has.
        const int buttons = std::min(c.options, NarrativeCanvas::MAX_OPTIONS);
        for (int i = 1; i < buttons; ++i) {
            // Each round looks twice: after 0.6 of a step the next button must still be missing,
            // after 1.1 steps it must be there. For the 0.15 s step that is 0.09 s and 0.165 s
            // into the round.
            engine.StepSeconds(c.step * 0.6);
            EXPECT_EQ(Shown(), i) << c.options << " options, button " << i;
            engine.StepSeconds(c.step * 0.5);
            EXPECT_EQ(Shown(), i + 1) << c.options << " options, button " << i;
        }
        // The extra half second would reveal a button beyond the cap, and the checks after it also
        // show that the early tap chose nothing.
        engine.StepSeconds(0.5);
        EXPECT_EQ(Shown(), buttons) << c.options;
        EXPECT_TRUE(Canvas()->waitingForOptionSelection) << c.options;
        EXPECT_EQ(Button(buttons - 1).Text->text, "choice " + std::to_string(buttons - 1));
    }
}

TEST_F(ChoicesTest, PremiumOptionsTakeTheirPricesAndBadgesFromTheLettersInTurn) {
    // Letters are handed to the premium options in order, and options beyond the last letter cost
    // 10. With "A B" the three premium options cost 25, 20 and 10, while the plain fourth one is
    // free and has no badge.
    const struct {
        const char* what;
        const char* prices;
        const char* bought;  // an option id recorded as bought before the set shows
        std::vector<int> price;
        std::vector<const char*> badge;
    } cases[] = {
        {"A, B, then the default",
         "A B",
         "",
         {25, 20, 10, 0},
         {"Expensivest", "ExpensivePlus", "Default", ""}},
        {"a lower-case letter costs the default",
         "a",
         "",
         {10, 10, 10, 0},
         {"Expensivest", "Default", "Default", ""}},
        {"E and C", "E C", "", {5, 15, 10, 0}, {"Cheap", "Expensive", "Default", ""}},
        {"a bought option still uses its letter",
         "A B",
         "_0",
         {0, 20, 10, 0},
         {"", "ExpensivePlus", "Default", ""}},
    };
    for (const auto& c : cases) {
        // An option id is the group name, an underscore and the zero-based index; with no group
        // the first option is "_0". It is recorded before the set shows because the price is
        // settled by then. Option 0 becomes free but still uses up "A", so option 1 costs 20 and
        // not 25.
        if (*c.bought) Save().SetOptionPurchased(Params::SetupFromBookEpisode(1, 0), c.bought);
        PlayUpToOptions(std::string("<<optionPrices ") + c.prices + ">>\n" +
                        Options(3, "-> *me_happy: premium {}\n") + "-> free\n");
        engine.StepSeconds(1);
        for (int i = 0; i < 4; ++i) {
            NarrativeOption& button = Button(i);
            EXPECT_EQ(button.Price, c.price[i]) << c.what << ", option " << i;
            EXPECT_EQ(button._gemGroup->ActiveSelf(), c.price[i] > 0) << c.what << ", option " << i;
            EXPECT_EQ(button._price->text, c.price[i] > 0 ? std::to_string(c.price[i]) : "0") << c.what;
            // Going through all five badges proves that the expected one is shown and the other
            // four are not; an empty expected name matches none, so a free option must show no
            // badge.
            for (const char* badge : {"Cheap", "Default", "Expensive", "ExpensivePlus", "Expensivest"}) {
                const bool shown =
                    button.Owner().FindChild(std::string("Premium/") + badge)->ActiveInHierarchy();
                EXPECT_EQ(shown, std::string(c.badge[i]) == badge)
                    << c.what << ", option " << i << ", " << badge;
            }
        }
        // The tag and its colon are cut from the text but the space after them stays. The asterisk
        // marks the option as premium and is no part of the tag, and an option without a tag
        // reports PLAYER.
        EXPECT_EQ(Button(0).Text->text, " premium 0");
        EXPECT_EQ(Button(0).PlayerTag, "me_happy");
        EXPECT_EQ(Button(3).PlayerTag, "PLAYER");
    }
}

// The free option takes no letter, so "B" prices the second one at 20. The save keeps the
// zero-based id "party_1", whereas the analytics count from one and report choice 2 and
// CHOICE00002.
TEST_F(ChoicesTest, APricedChoicePaysWithItsIdentifierAndGoesOnAfterTheExitAnimations) {
    PlayUpToOptions(
        "<<optionGroup party>>\n<<optionPrices B>>\n-> me_idle: No thanks\n-> *me_happy: Dance\n");
    engine.StepSeconds(1);
    Save().SetGems(30);
    NarrativeCanvas::sharedParams.volumeIDSR2 = 2;  // as the catalogue gives them for a real episode
    NarrativeCanvas::sharedParams.episodeInVol = 3;
    // Payment happens within the click: 30 gems less 20 leave 10, and purchase and events are
    // checked before another frame runs.
    Choose(1);
    EXPECT_EQ(Save().Gems(), 10);
    EXPECT_TRUE(Save().HasPurchasedOption(NarrativeCanvas::sharedParams, "party_1"));
    const auto spends = Events("spend_virtual_currency");
    ASSERT_FALSE(spends.empty());
    EXPECT_EQ(spends.back()["item_name"], "S01_V02_E03_CHOICE00002_party");
    const auto choices = Events("selectChoice");
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.back()["optionGroup"], "party");
    EXPECT_EQ(choices.back()["choice"], 2);
    EXPECT_EQ(choices.back()["gems"], 20);

    engine.StepFrame();
    EXPECT_EQ(Button(1)._animator->CurrentState(), "Selected");
    EXPECT_EQ(Button(0)._animator->CurrentState(), "Discarded");
    EXPECT_FALSE(Button(0)._button->interactable);
    // The set must outlast the exit animations: it still waits after 1.15 s and has closed 0.1 s
    // later, with the buttons hidden and the story moved on.
    engine.StepSeconds(1.15);
    EXPECT_TRUE(Canvas()->waitingForOptionSelection);
    engine.StepSeconds(0.1);
    EXPECT_FALSE(Canvas()->waitingForOptionSelection);
    EXPECT_EQ(Shown(), 0);
    EXPECT_EQ(lines.back(), "after the choice");
}

TEST_F(ChoicesTest, TooFewGemsOpenTheStoreAndDecliningLeavesTheSetOpen) {
    PlayUpToOptions("<<optionPrices A>>\n-> *me_happy: Dance\n-> No\n");
    engine.StepSeconds(1);
    Save().SetGems(3);
    Choose(0);
    EXPECT_TRUE(gametest::StoreShowing());
    gametest::CloseStore(engine);
    // Two seconds give a late payment or a closing set time to appear; declining must leave the 3
    // gems, the purchase record and the open set as they were.
    engine.StepSeconds(2);
    EXPECT_EQ(Save().Gems(), 3);
    EXPECT_TRUE(Canvas()->waitingForOptionSelection);
    EXPECT_FALSE(Save().HasPurchasedOption(NarrativeCanvas::sharedParams, "_0"));
    Choose(1);  // still open: the free one can be taken
    engine.StepSeconds(1.5);
    EXPECT_EQ(lines.back(), "after the choice");
}

TEST_F(ChoicesTest, TooFewGemsOpenTheStoreOverTheStoryAndAPackBoughtTherePaysTheChoice) {
    PlayUpToOptions("<<optionPrices A>>\n-> *me_happy: Dance\n-> No\n");
    engine.StepSeconds(1);
    Save().SetGems(3);
    Choose(0);
    ASSERT_TRUE(gametest::StoreShowing());
    gametest::BuyInStore(engine, "Gems", "gems_small");
    // The pack adds 25 to the 3 gems at once. When the store closes, the pending choice takes the
    // price of "A", 25, without a second click, and 3 remain.
    EXPECT_EQ(Save().Gems(), 28) << "credited while the story waits";
    gametest::CloseStore(engine);
    engine.StepSeconds(1.5);
    EXPECT_EQ(Save().Gems(), 3);
    EXPECT_TRUE(Save().HasPurchasedOption(NarrativeCanvas::sharedParams, "_0"));
    EXPECT_EQ(lines.back(), "after the choice");
}

TEST_F(ChoicesTest, TheChoiceIdentifierNamesTheGroupOrTheNodeAndItsSetCount) {
    // The body ends the start node and opens Chat, so the options belong to Chat and the
    // identifier must carry that node's name.
    PlayUpToOptions("<<jump Chat>>\n===\ntitle: Chat\n---\n" + Options(2));
    NarrativeCanvas& canvas = *Canvas();
    NarrativeCanvas::sharedParams.volumeIDSR2 = 1;
    NarrativeCanvas::sharedParams.episodeInVol = 4;
    EXPECT_EQ(canvas.group, 1);
    EXPECT_EQ(canvas.ChoiceIdentifier(0), "S01_V01_E04_CHOICE00001_Chat_group_1");
    // A named group replaces the node name and set count in the identifier; only the option's
    // number, index plus one, is still added.
    canvas.currentOptionGroup = "party";
    EXPECT_EQ(canvas.ChoiceIdentifier(1), "S01_V01_E04_CHOICE00002_party");
    canvas.currentOptionGroup.clear();
    // With neither a group nor a current node there is nothing to name the choice by, so the
    // identifier is empty rather than partly filled.
    canvas.GetScriptRunner()->ResetAll();  // no current node
    EXPECT_EQ(canvas.ChoiceIdentifier(0), "");
}

TEST_F(ChoicesTest, EpisodeOneSellsItsPremiumOptionOnceAndOffersItAgainForFree) {
    Save().SetGems(40);
    chooseOption = [](const auto&) { return 1; };  // the flirty, priced one, both times
    NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, 1);
    StartIn("MV_Narrative");
    engine.StepFrame();
    PlayOn();                      // up to the first option set's reveal and through the choice
    // The first pass pays 15 of the 40 gems. The repeat finds first_impression_1 already bought,
    // so the balance stays at 25, yet it still logs a selectChoice event, with 0 gems.
    EXPECT_EQ(Save().Gems(), 25);  // the price of "C"
    EXPECT_TRUE(Save().HasPurchasedOption(NarrativeCanvas::sharedParams, "first_impression_1"));
    ASSERT_TRUE(Canvas());
    // Leo asks to hear it again: the same option id, now free.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "leo_surprised: Oh? Bold move. I like it."), 2);
    EXPECT_EQ(Save().Gems(), 25);
    const auto choices = Events("selectChoice");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0]["gems"], 15);
    EXPECT_EQ(choices[1]["gems"], 0);
    EXPECT_EQ(lines.back(), "Zoe: Get some rest, islanders. Tomorrow the games begin.");
    engine.StepSeconds(4);
    EXPECT_EQ(Scene(), "2_MyLibrary");
    EXPECT_EQ(Save().Gems(), 25);
}

}  // namespace
