// The wardrobe and try-on commands through the real runner: the try-on's price and its
// purchase, "tryOutfit_end"'s word, "closet" with and without "exit" (the wardrobe hands
// itself back once), the outfit functions over the book's groups and colours, and a script
// that asks them before and after "dressUsed". With MARIVANE_SCREENSHOT_DIR set, the
// try-on's close-up and the wardrobe are also written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "EpisodeFixture.h"
#include "engine/draw/Image.h"
#include "game/avatars/ClosetManager.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/hub/App.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/SwitchViewController.h"
#include "kits/Records.h"

namespace {

using gametest::EpisodeTest;

// The dress on trial is static state of SceneSkinManager, while owned and worn items are in the
// save. The tests check both, since a purchase has to clear the first and change the second.
class WardrobeCommandsTest : public EpisodeTest {
protected:
    // Plays the script on through the commands' waits (the try-on's close-up holds 3 s with
    // nothing else going on); the story then waits.
    void PlayScript(const std::string& body) {
        // Options are left open, so that a test clicks its own button or finds the set still
        // waiting.
        chooseOption = [](const auto&) { return -1; };
        PlayDownloaded("title: S01_E000\n---\n" + body + "<<delayMS 100000>>\n===\n");
        // Three rounds, as a script may wait more than once: each lets 3 s pass and then plays the
        // lines that have become free.
        for (int round = 0; round < 3; ++round) {
            engine.StepSeconds(3);
            PlayOn();
        }
    }
    // Booleans come out as "True" and "False", which is the form the tests compare with.
    std::string Text(const std::string& name) { return Canvas()->varsRAM->GetValueNoLog(name).AsText(); }
    void Frame(const std::string& name) {
        if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine::draw::WriteImageFile(engine.Snapshot(),
                                                     std::filesystem::path(dir) / (name + ".png")));
        }
    }
};

TEST_F(WardrobeCommandsTest, TheTryOnIsPricedFromTheBookAndBoughtOnce) {
    PlayScript("<<scene EVENINGWEAR villa_night>>\n");
    NarrativeCanvas& canvas = *Canvas();
    // The rows run in order on one save. The price is 0 both without a trial and for an owned
    // item, so the price alone does not tell them apart; ApplyTryOutfit's answer does.
    const struct {
        const char* what;
        bool tried;
        bool owned;
        int price;
    } cases[] = {{"no record", false, false, 0}, {"priced", true, false, 30}, {"owned", true, true, 0}};
    for (const auto& c : cases) {
        // Starts each row without a trial, whatever the row before has left.
        SceneSkinManager::ResetTryPremiumOutfit();
        if (c.owned) Save().ClosetItem_Save(ClosetSection::eveningwear, "2", 30);
        if (c.tried) SceneSkinManager::SetTryPremiumOutfit(AvatarDress::EVENINGWEAR, "2");
        EXPECT_EQ(canvas.GetTryOutfitPrice(), c.price) << c.what;
        // True means that a trial was there and has been settled, also at price 0 for an item
        // already owned.
        EXPECT_EQ(canvas.ApplyTryOutfit(c.price), c.tried) << c.what;
        EXPECT_FALSE(SceneSkinManager::tryingPremiumOutfit) << c.what;
        EXPECT_EQ(Save().ClosetItem_Owned(ClosetSection::eveningwear, "2", ""), c.tried || c.owned) << c.what;
        // Buying also puts the item on: the wardrobe's current evening wear becomes "2".
        if (c.tried) {
            EXPECT_EQ(Save().GetCloset(ClosetSection::eveningwear), "2") << c.what;
        }
    }
}

TEST_F(WardrobeCommandsTest, TryOutfitEndTakesExactlyOneWord) {
    const struct {
        std::vector<std::string> words;
        // Three answers: true buys, false ends the trial without buying, and no value means the
        // command is malformed and must change nothing. Spaces around the word and its letter case
        // do not matter.
        std::optional<bool> buy;
    } cases[] = {{{}, std::nullopt},
                 {{"buy"}, true},
                 {{" BUY "}, true},
                 {{"BUY", "now"}, std::nullopt},
                 {{"no"}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(NarrativeCanvas::TryOutfitEndIsBuy(c.words), c.buy) << c.words.size();

    // Both malformed forms run through the story, which must go on to "kept" with the trial still
    // open.
    PlayScript("<<tryOutfit_start EVENINGWEAR 3>>\n<<tryOutfit_end>>\n<<tryOutfit_end BUY now>>\nkept\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "kept");
    EXPECT_TRUE(SceneSkinManager::tryingPremiumOutfit);  // neither form ended it
    EXPECT_EQ(Canvas()->tryOutFitDress, "eveningwear_3");
}

TEST_F(WardrobeCommandsTest, TheTryOnShowsTheItemCloseUpAndTheBuyOptionPaysItsPrice) {
    chooseOption = [](const auto&) { return -1; };
    // PlayScript is not used here, because it would run past the close-up that is checked first.
    PlayDownloaded(
        "title: S01_E000\n---\n<<scene EVENINGWEAR villa_night>>\nme: Let me see.\n"
        "<<tryOutfit_start EVENINGWEAR 2>>\n"
        "-> *TRYOUTFIT*me_happy: I'll take it!\n    <<tryOutfit_end BUY>>\n    bought\n"
        "-> me_idle: Not today.\n    <<tryOutfit_end no>>\n    not bought\n<<delayMS 100000>>\n===\n");
    // The close-up's hold: the tried dress on, the view close, the star burst going.
    engine.StepSeconds(0.5);
    EXPECT_EQ(Canvas()->switchViewController->currentStatus, SwitchViewController::SwitchViewStatus::CLOSE);
    EXPECT_EQ(Canvas()->groupPlayer->particlesRoot->ChildCount(), 2u);  // the template and its copy
    EXPECT_TRUE(SceneSkinManager::tryingPremiumOutfit);
    Frame("TryOnCloseUp");
    // The first round outlasts the close-up's 3 s hold, and the second brings the story to the
    // options with the view back on the body.
    for (int round = 0; round < 2; ++round) {
        engine.StepSeconds(3);
        PlayOn();
    }
    ASSERT_TRUE(Canvas()->waitingForOptionSelection);
    EXPECT_EQ(Canvas()->switchViewController->currentStatus, SwitchViewController::SwitchViewStatus::BODY);
    Frame("TryOnBuyOption");
    NarrativeOption& buy = *Canvas()->GetOption(0);
    EXPECT_TRUE(buy.IsPurchasingTryOutfit());
    // The tag ties the option to the dress on trial, so its price is the book's 30 for that item.
    // The tag and the expression are cut from the text, and the space after the colon stays.
    EXPECT_EQ(buy.Price, 30);
    EXPECT_EQ(buy.Text->text, " I'll take it!");
    Save().SetGems(100);
    engine.StepSeconds(1);
    buy._button->Click();
    // 100 gems less the price of 30 leaves 70.
    EXPECT_EQ(Save().Gems(), 70);
    EXPECT_TRUE(Save().ClosetItem_Owned(ClosetSection::eveningwear, "2", ""));
    EXPECT_EQ(Save().GetCloset(ClosetSection::eveningwear), "2");
    // The log holds many events, so one matching line anywhere is enough. The item's name joins
    // the source, the section and the item: NARRATIVE_ and eveningwear_2.
    bool taggedSpend = false;  // the try-on's source tag
    for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
        taggedSpend |= line["name"] == "spend_virtual_currency" &&
                       line["params"]["item_name"] == "NARRATIVE_eveningwear_2";
    EXPECT_TRUE(taggedSpend);
    engine.StepSeconds(1.5);  // the exit animations
    PlayOn();
    EXPECT_EQ(lines.back(), "bought");
}

TEST_F(WardrobeCommandsTest, ATryOnWithoutTheBooksPricesIsNotGivenAway) {
    chooseOption = [](const auto&) {
        // The book is changed when the options come up, after the trial has begun, so just the
        // price lookup meets a book without data.
        App::SetBook("nobook_9");  // a book whose data cannot be read
        return -1;
    };
    PlayDownloaded(
        "title: S01_E000\n---\n<<tryOutfit_start EVENINGWEAR 2>>\n"
        "-> *TRYOUTFIT*me_happy: I'll take it!\n    bought\n-> Not today.\n    not bought\n"
        "<<delayMS 100000>>\n===\n");
    engine.StepSeconds(8);
    ASSERT_TRUE(Canvas()->waitingForOptionSelection);
    NarrativeOption& buy = *Canvas()->GetOption(0);
    // A price of 0 would pass as free if it were taken at its word. Here it comes from unreadable
    // data, so the click must neither buy the dress nor choose the option.
    EXPECT_EQ(buy.Price, 0);
    buy._button->Click();
    engine.StepSeconds(2);
    EXPECT_TRUE(Canvas()->waitingForOptionSelection);  // as if the payment were refused
    EXPECT_TRUE(SceneSkinManager::tryingPremiumOutfit);
    // The book is named in this check because the current one is no longer the one whose item was
    // tried.
    EXPECT_FALSE(Save().ClosetItem_Owned(ClosetSection::eveningwear, "2", "marivane_1"));
}

TEST_F(WardrobeCommandsTest, ClosetWithExitLeavesTheWardrobeUnderTheFadeAndCompletesOnce) {
    PlayScript("<<scene DAYWEAR villa_day>>\n<<closet DAYWEAR exit>>\nafter the wardrobe\n");
    engine.StepSeconds(1);
    ASSERT_TRUE(ClosetManager::IsOpen());
    EXPECT_FALSE(TransitionFX::Find());
    Frame("StoryWardrobe");
    engine.PressBack();  // the wardrobe takes the back key first
    // Three frames are enough for the story to go on, but not for the fade to end, so the wardrobe
    // is still there when the second back key comes.
    engine.StepFrames(3);
    EXPECT_TRUE(TransitionFX::Find());
    EXPECT_TRUE(engine::FindObjectOfType<ClosetManager>());
    ASSERT_EQ(lines.back(), "after the wardrobe");
    // The count is kept because a second completion would show as more lines.
    const auto shown = lines.size();
    engine.PressBack();
    engine.StepFrames(3);
    EXPECT_EQ(lines.size(), shown);  // completed once
}

TEST_F(WardrobeCommandsTest, ClosetWithExitInCapitalsReturnsToTheStory) {
    // Both words are in another letter case than in the test before, and the wardrobe is left by
    // its own button instead of the back key.
    PlayScript("<<scene DAYWEAR villa_day>>\n<<closet daywear Exit>>\nafter the wardrobe\n");
    engine.StepSeconds(1);
    ASSERT_TRUE(ClosetManager::IsOpen());
    ClosetManager::myInstance->ButtonReturn();
    // Time for the whole fade, after which neither the wardrobe nor the fade may remain.
    engine.StepSeconds(1);
    EXPECT_FALSE(engine::FindObjectOfType<ClosetManager>());
    EXPECT_FALSE(TransitionFX::Find());
    EXPECT_EQ(Canvas()->groupPlayer->GetDress(), AvatarDress::DAYWEAR);
    PlayOn();
    EXPECT_EQ(lines.back(), "after the wardrobe");
}

TEST_F(WardrobeCommandsTest, OutfitFunctionsAskTheBooksGroupsAndColours) {
    Save().SetCloset(ClosetSection::skin, "light");  // a look of the player's own: the stage keeps it
    Save().SetCloset(ClosetSection::eveningwear, "2");
    // The same group is asked about with "used" before and after dressUsed, so only that command
    // can turn b's False into d's True. The group's name and the word "used" are given in
    // different letter cases, and c asks for a group that does not exist.
    PlayScript(
        "<<scene EVENINGWEAR villa_night>>\n"
        "<<set $s01000_a to premiumOutfit(\"premium_evening\")>>\n"
        "<<set $s01000_b to dressClass(\"PREMIUM_EVENING\", \"used\")>>\n"
        "<<set $s01000_c to premiumOutfit(\"nobody\")>>\n"
        "<<dressUsed>>\n"
        "<<set $s01000_d to dressClass(\"premium_evening\", \"Used\")>>\n"
        "<<set $s01000_e to getPlayerDressColour()>>\n"
        "<<set $s01000_f to getPlayerEyeColour()>>\n"
        "line {$s01000_e}\n");
    EXPECT_EQ(Text("$s01000_a"), "True");
    EXPECT_EQ(Text("$s01000_b"), "False");  // never worn yet
    EXPECT_EQ(Text("$s01000_c"), "False");  // no such group
    EXPECT_EQ(Text("$s01000_d"), "True");
    EXPECT_EQ(Text("$s01000_e"), "red");
    EXPECT_EQ(Text("$s01000_f"), "brown");
    // The save marks a used item as section and item joined by a dot, unlike the underscore in the
    // trial's name.
    EXPECT_TRUE(Save().IsClosetItemUsed("eveningwear.2"));

    Save().SetCloset(ClosetSection::eveningwear, "1");  // not in the group
    // The variable was True in the first script, so a False now shows that the function was asked
    // again about the new outfit.
    PlayScript(
        "<<scene EVENINGWEAR villa_night>>\n<<set $s01000_a to premiumOutfit(\"premium_evening\")>>\n");
    EXPECT_EQ(Text("$s01000_a"), "False");
}

}  // namespace
