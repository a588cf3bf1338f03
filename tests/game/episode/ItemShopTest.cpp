// The in-story item shop: the carousel's start and its release rule, the row's padding by
// screen, buying with enough and too few gems (once, however often Buy is tapped), and
// "itemShop" in an episode: the story goes on at once under the shop, the chosen value
// lands in the variable, and a shop that cannot open gives the stage back. With
// MARIVANE_SCREENSHOT_DIR set, the shop is also written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "EpisodeFixture.h"
#include "engine/draw/Image.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/shop/InGameItemData.h"
#include "game/episode/shop/InGameShop.h"
#include "game/episode/shop/InGameShopManager.h"
#include "game/episode/shop/SwipeItemShop.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "kits/Records.h"
#include "support/StoreFixture.h"

namespace {

using gametest::EpisodeTest;

// Ends in a slash so that a test can add the object to tap, such as Buy or
// Scroll/Content/chocolates.
constexpr const char* kShop = "PopupsUI/Canvas/PopupManager/PopupInGameShop/SafeArea/";

// Opens a shop by itself, without a story, and keeps what it reports in `chosen`. The tests of the
// itemShop command go through PlayDownloaded instead and read the episode's variables.
class ItemShopTest : public EpisodeTest {
protected:
    // The calls are counted because a second report with the same value would not show in the
    // strings.
    struct Chosen {
        std::string variable, value;
        int calls = 0;
    };
    // The callback takes the story's place: it notes the choice and calls hide at once, which puts
    // the shop away. Callers check the returned shop before they use it.
    InGameShopManager* Open(const std::string& name = "gifts") {
        InGameShopManager* shop =
            InGameShopManager::Show("marivane_1", name,
                                    [this](const std::string& variable, const std::string& value,
                                           InGameShopManager*, std::function<void()> hide) {
                                        chosen.variable = variable;
                                        chosen.value = value;
                                        ++chosen.calls;
                                        hide();
                                    });
        // Lets the opening finish, since the tests compare exact scales and tap the buttons right
        // after.
        engine.StepSeconds(0.8);
        return shop;
    }
    // Selection and visibility both show in the scale: a selected item is at 1 and the others at
    // 0.8, a button on show is at 1 and a hidden one at 0.
    static float Scale(const engine::GameObject& object) { return object.Rect().localScale.x; }
    void Frame(const std::string& name) {
        if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine::draw::WriteImageFile(engine.Snapshot(),
                                                     std::filesystem::path(dir) / (name + ".png")));
        }
    }
    // Each record adds 1 or 0 to the count, and the parameters are read only for spend events.
    int SpendEvents(const std::string& item) {
        int found = 0;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile()))
            found += line["name"] == "spend_virtual_currency" && line["params"]["item_name"] == item;
        return found;
    }
    std::string Text(const std::string& name) { return Canvas()->varsRAM->GetValueNoLog(name).AsText(); }

    Chosen chosen;
};

TEST_F(ItemShopTest, TheCarouselStartsOnTheMiddleItem) {
    for (int n = 1; n <= 5; ++n) {
        engine::GameObject* row = engine::GameObject::Create("Row");
        // The cells must be there before the carousel is set up, because it works out one position
        // for each child.
        for (int i = 0; i < n; ++i)
            engine::GameObject::Create("Cell", row)->AddComponent<engine::ui::Image>();
        auto* carousel = row->AddComponent<SwipeItemShop>();
        carousel->Inititalize(nullptr);
        // The start is n / 2 in whole numbers: 2 items start on index 1, 3 also on 1, and 5 on 2.
        const int expected[] = {0, 1, 1, 2, 2};
        EXPECT_EQ(carousel->currentPosition, expected[n - 1]) << n;
        EXPECT_EQ(carousel->positions.size(), static_cast<std::size_t>(n)) << n;
        // Positions run from 0 to 1, but a single item has no neighbour to be spaced from and
        // stays at 0.
        EXPECT_EQ(carousel->positions.back(), n == 1 ? 0.0f : 1.0f) << n;
        EXPECT_TRUE(carousel->init) << n;
        engine.StepSeconds(0.2);
        for (int i = 0; i < n; ++i)
            EXPECT_FLOAT_EQ(Scale(*row->Child(i)), i == expected[n - 1] ? 1.0f : 0.8f) << n << " " << i;
        engine::Destroy(row);
    }
}

TEST_F(ItemShopTest, AReleaseMovesOneItemPastATenthOfTheSpacing) {
    engine::GameObject* row = engine::GameObject::Create("Row");
    for (int i = 0; i < 5; ++i) engine::GameObject::Create("Cell", row);
    auto* carousel = row->AddComponent<SwipeItemShop>();
    carousel->Inititalize(nullptr);  // spacing 0.25, the press on item 2 at 0.5
    // The spacing divided by the sensitivity is the least move that counts: 0.25 / 10 = 0.025.
    // From 0.5, a release at 0.52 has moved 0.02 and goes back, while 0.53 has moved 0.03 and goes
    // one item on. At 0.80 the move is longer than a spacing, so the position decides, and item 3
    // at 0.75 holds it.
    ASSERT_EQ(carousel->sensitivity, 10);
    const struct {
        float released;
        int draggedOnto;  // what the drag selected on its way
        int selects;
    } cases[] = {
        {0.52f, 2, 2},                 // under a tenth: back to the item of the press
        {0.48f, 2, 2}, {0.53f, 2, 3},  // a tenth to a spacing: one item on, though nearer the old one
        {0.47f, 2, 1}, {0.74f, 3, 3}, {0.80f, 3, 3},  // further: the item whose window holds the release
        {0.95f, 4, 4}, {0.10f, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case starts again from a press on item 2 before the drag's own selection is put in.
        // For 0.74 the drag is already on item 3, and the release must give 3, counted from the
        // press, not 4.
        carousel->SelectNewItem(2, false);
        carousel->lastPosition = 2;
        carousel->SelectNewItem(c.draggedOnto, true);
        EXPECT_EQ(carousel->ReleasedOn(2, c.released), c.selects) << c.released;
    }
    // 1.1 is 0.1 past the last item at 1.0, more than the 0.025 needed, yet there is no item 5 to
    // move to.
    carousel->SelectNewItem(4, false);  // from the last item no further
    EXPECT_EQ(carousel->ReleasedOn(4, 1.1f), 4);
    carousel->SelectNewItem(7, false);  // outside: ignored
    EXPECT_EQ(carousel->currentPosition, 4);
}

TEST_F(ItemShopTest, TheRowPaddingFollowsTheScreensAspect) {
    // The padding depends on height / width. 1560 / 720 is 2.17 and 2500 / 1200 is 2.08, both 170;
    // 2.0 and 2.01 give 190; 1.78 and 1.96 give 230. The second size of each pair lies close to a
    // limit.
    const struct {
        int width, height, padding;
    } cases[] = {{720, 1560, 170},  {1200, 2500, 170}, {1080, 2160, 190},
                 {1000, 2010, 190}, {1080, 1920, 230}, {1020, 2000, 230}};
    for (const auto& c : cases)
        EXPECT_EQ(InGameShopManager::RowPadding(c.width, c.height), c.padding) << c.width << "x" << c.height;
}

TEST_F(ItemShopTest, TheShopShowsItsItemsWithChooseOrAGemPrice) {
    // Set before the shop opens, so that the padding checked below is the 170 of a screen 2.17
    // times as high as wide.
    engine::device::SetScreenSize({720, 1560});
    InGameShopManager* shop = Open();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->header->text, "<b>Pick a gift for your partner</b>");
    EXPECT_EQ(shop->horizontalLayoutGroup->padding.left, 170);
    ASSERT_EQ(shop->content->ChildCount(), 5u);
    // A cell is named after its item's value, which is why the tap below can find chocolates by
    // path.
    EXPECT_EQ(shop->content->Child(2)->Name(), "necklace.1");
    ASSERT_TRUE(shop->content->Child(2)->GetComponent<InGameItemData>());
    EXPECT_TRUE(shop->content->Child(2)->GetComponent<InGameItemData>()->image->picture);
    // The middle item is priced: "Buy" with its gems.
    EXPECT_EQ(shop->currentIndex, 2);
    // One of the two buttons is on show at a time, and the scales are compared exactly, so every
    // change of selection needs its animation finished first.
    EXPECT_EQ(Scale(shop->checkout->Owner()), 1.0f);
    EXPECT_EQ(Scale(shop->returnButton->Owner()), 0.0f);
    EXPECT_EQ(shop->gemCost->text, "25");
    engine::device::SetScreenSize({1080, 1920});

    // A tap on a neighbour selects it.
    ASSERT_TRUE(engine.Tap(std::string(kShop) + "Scroll/Content/chocolates"));
    engine.StepSeconds(0.5);
    EXPECT_EQ(shop->currentIndex, 1);
    EXPECT_EQ(shop->gemCost->text, "10");
    // A free item, and a priced one already owned, show "Choose".
    for (const int index : {0, 1}) {
        // Item 1 showed its price of 10 a moment ago; once it is saved as owned and selected anew,
        // the price gives way to Choose. A value without a section before a dot, like chocolates,
        // is kept under `unknown`, while necklace.1 is item 1 of the section necklace.
        if (index == 1) Save().ClosetItem_Save(ClosetSection::unknown, "chocolates", 10);
        shop->swiper->SelectNewItem(index, false);
        engine.StepSeconds(0.5);
        EXPECT_EQ(Scale(shop->checkout->Owner()), 0.0f) << index;
        EXPECT_EQ(Scale(shop->returnButton->Owner()), 1.0f) << index;
    }
    ASSERT_TRUE(engine.Tap(std::string(kShop) + "Choose"));
    engine.StepSeconds(0.1);
    EXPECT_EQ(chosen.calls, 1);
    EXPECT_EQ(chosen.variable, "$s01003_gift");
    EXPECT_EQ(chosen.value, "chocolates");
    // The callback has called hide by now, so the shop is out of sight and deaf to taps.
    EXPECT_FALSE(shop->safeArea->ActiveSelf());
    EXPECT_FALSE(shop->TakesTaps());
}

TEST_F(ItemShopTest, BuyingPaysOnceAndOwnsTheWardrobeItem) {
    // 60 gems would pay for the necklace twice: one charge of 25 leaves 35, a second would leave
    // 10.
    Save().SetGems(60);
    InGameShopManager* shop = Open();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(engine.Tap(std::string(kShop) + "Buy"));
    shop->Checkout();  // a second tap, and Buy asked directly
    // Buy works on the shop's current item, so a direct call needs it set first.
    shop->inGameShop->item = shop->inGameShopData.items[2];
    shop->inGameShop->Buy(25);
    engine.StepSeconds(0.5);
    EXPECT_EQ(Save().Gems(), 35);
    EXPECT_TRUE(Save().ClosetItem_Owned(ClosetSection::necklace, "1", ""));
    // The unlock is stored for this book with the price paid as its value, not just as a flag.
    EXPECT_EQ(Save().GetInt(Game::ClosetItem_GetFirebaseKey(ClosetSection::necklace, "1"),
                            &Save().bookClosetUnlocksBySeason("marivane_1")),
              25);
    EXPECT_EQ(SpendEvents("CLOSET_necklace.1"), 1);
    EXPECT_EQ(chosen.calls, 1);
    EXPECT_EQ(chosen.value, "necklace.1");
    // Owned now: Buy charges nothing more.
    shop->inGameShop->item = shop->inGameShopData.items[2];
    shop->inGameShop->Buy(25);
    EXPECT_EQ(Save().Gems(), 35);
}

TEST_F(ItemShopTest, TooFewGemsOpenTheStoreAndKeepTheShopOpen) {
    // 5 gems are fewer than the 25 of the middle item, which the shop opens on.
    Save().SetGems(5);
    InGameShopManager* shop = Open();
    ASSERT_TRUE(shop);
    ASSERT_TRUE(engine.Tap(std::string(kShop) + "Buy"));
    EXPECT_TRUE(gametest::StoreShowing());
    gametest::CloseStore(engine);
    engine.StepSeconds(0.5);
    EXPECT_EQ(Save().Gems(), 5);
    EXPECT_FALSE(Save().ClosetItem_Owned(ClosetSection::necklace, "1", ""));
    // Closing the store without buying must not count as a choice, or the story would go on with a
    // gift the player never got.
    EXPECT_EQ(chosen.calls, 0);
    EXPECT_TRUE(shop->TakesTaps());  // back to browsing
    EXPECT_TRUE(shop->safeArea->ActiveSelf());
    EXPECT_EQ(SpendEvents("CLOSET_necklace.1"), 0);
}

TEST_F(ItemShopTest, TheSourceTagKeepsTheValueAsItIs) {
    NarrativeCanvasParams params = NarrativeCanvasParams::SetupFromBookEpisode(1, 3);
    // The volume and the episode are given by hand because the tag prints them, filled up to two
    // digits: 1 becomes V01 and 3 becomes E03. The item's value gets no such filling, so 7 stays
    // 7.
    params.volumeIDSR2 = 1;
    params.episodeInVol = 3;
    EXPECT_EQ(InGameShop::SourceTag(params, "necklace.1"), "NARRATIVE_S01_V01_E03_ITEMnecklace.1");
    EXPECT_EQ(InGameShop::SourceTag(params, "7"), "NARRATIVE_S01_V01_E03_ITEM7");
}

TEST_F(ItemShopTest, TheStoryGoesOnUnderTheShopAndTakesTheChosenValue) {
    // PlayOn would otherwise answer story popups itself; here it hands control back to the test
    // when it meets one.
    answerPopups = false;
    chooseOption = [](const auto&) { return -1; };
    // The line right after the command shows that the story does not wait for the shop, and the
    // one after that shows that the variable is filled in only when its line is reached. The last
    // delay keeps the episode open for the checks.
    PlayDownloaded(
        "title: S01_E000\n---\n<<scene DAYWEAR beach>>\nanna: Hi\n<<itemShop gifts>>\nunder the shop\nafter "
        "{$s01003_gift}\n"
        "<<delayMS 100000>>\n===\n");
    engine.StepSeconds(1);
    ASSERT_TRUE(engine::FindObjectOfType<InGameShopManager>());
    EXPECT_EQ(lines.back(), "under the shop");  // shown at once, and held
    Frame("ItemShop");
    EXPECT_FALSE(Canvas()->clickScreen->ActiveSelf());
    // Measured while the panels are moved aside for the shop; their return must bring the player's
    // panel back by exactly 1000.
    const float away = Canvas()->groupPlayer->Owner().Rect().anchoredPosition.x;
    // Called directly, since the click screen is off: the canvas itself must also refuse to go on
    // while the shop is open.
    Canvas()->OnClickContinue();
    engine.StepSeconds(1);
    EXPECT_EQ(lines.back(), "under the shop");
    auto* shop = engine::FindObjectOfType<InGameShopManager>();
    shop->swiper->SelectNewItem(4, false);
    engine.StepSeconds(0.5);
    ASSERT_TRUE(engine.Tap(std::string(kShop) + "Choose"));
    engine.StepSeconds(1.6);  // the hold, the popup's closing and the panels' return
    EXPECT_FALSE(engine::FindObjectOfType<InGameShopManager>());
    EXPECT_TRUE(Canvas()->clickScreen->ActiveSelf());
    EXPECT_FLOAT_EQ(Canvas()->groupPlayer->Owner().Rect().anchoredPosition.x, away + 1000);
    EXPECT_EQ(Text("$s01003_gift"), "shell");
    // The choice is written to the preferences under the same name as well as to the episode's
    // variables.
    EXPECT_EQ(engine::prefs::Shared().GetString("$s01003_gift"), "shell");
    PlayOn(3);
    EXPECT_EQ(lines.back(), "after shell");
}

// Shops of the test's own in a copy of the resources.
class ItemShopFilesTest : public ItemShopTest {
protected:
    // The copy and the added shops must be in place and set as the root before the base SetUp,
    // which loads the library. Working on a copy leaves the real resources untouched.
    void SetUp() override {
        std::filesystem::copy(MARIVANE_RESOURCE_ROOT, root, std::filesystem::copy_options::recursive);
        const auto folder = root / "Books/BooksData/marivane_1/ItemShops";
        // Cut off inside the list, so it cannot be parsed. The next two files do parse, but one
        // has no items and the other has an object where the list belongs.
        std::ofstream(folder / "broken.json") << R"({"header": "x", "items": [)";
        std::ofstream(folder / "empty.json") << R"({"header": "x", "variable": "$s01000_gift", "items": []})";
        std::ofstream(folder / "wrongkind.json")
            << R"({"header": "x", "variable": "$v", "items": {"gems": 1}})";
        // The item is free and names a picture that does not exist, which must not keep the shop
        // from opening.
        std::ofstream(folder / "single.json")
            << R"({"header": "One", "variable": "$s01000_gift", "items": [{"gems": 0, "img": "nothere", "value": "only"}]})";
        engine::Resources::SetRoot(root);
        EpisodeTest::SetUp();
    }
    const std::filesystem::path root = engine.Folder() / "resources";
};

TEST_F(ItemShopFilesTest, AShopThatCannotOpenGivesTheStageBack) {
    EXPECT_EQ(InGameShopManager::LoadData("marivane_1", "broken").error(), "Corrupted JSON");
    float playerAtHi = -1;  // the player panel's place before the shop's command
    // Takes the place of the fixture's hook, so it has to record the lines itself as well. The
    // panel is measured on the line before the command, while it is still in its place.
    NarrativeCanvas::testHooks.onLine = [this, &playerAtHi](const std::string& text) {
        if (text == "before") playerAtHi = Canvas()->groupPlayer->Owner().Rect().anchoredPosition.x;
        lines.push_back(text);
    };
    // The cases in turn: no name given, no such file, a file that cannot be parsed, an empty list,
    // and items of the wrong kind.
    for (const char* name : {"", "nothere", "broken", "empty", "wrongkind"}) {
        SCOPED_TRACE(name);
        chooseOption = [](const auto&) { return -1; };
        PlayDownloaded("title: S01_E000\n---\nbefore\n<<itemShop " + std::string(name) +
                       ">>\nafter\n<<delayMS 100000>>\n===\n");
        engine.StepSeconds(1.5);
        PlayOn(3);
        EXPECT_FALSE(engine::FindObjectOfType<InGameShopManager>());
        EXPECT_TRUE(Canvas()->clickScreen->ActiveSelf());
        EXPECT_FALSE(Canvas()->itemShopShowing);
        // A small tolerance, as the panel has been moved away and back by animation.
        EXPECT_NEAR(Canvas()->groupPlayer->Owner().Rect().anchoredPosition.x, playerAtHi, 2);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), "after");
        // With no choice made, nothing may be stored, neither in the episode's variables nor in
        // the preferences.
        EXPECT_FALSE(Canvas()->varsRAM->ExistValue("$s01000_gift"));  // the variable unset
        EXPECT_EQ(engine::prefs::Shared().GetString("$s01000_gift"), "");
    }
}

TEST_F(ItemShopFilesTest, AShopOfOneItemShowsAndSelectsIt) {
    InGameShopManager* shop = Open("single");
    ASSERT_TRUE(shop);
    // The middle of one item is 1 / 2 = 0, so the shop opens with its only item selected and at
    // full size.
    EXPECT_EQ(shop->currentIndex, 0);
    EXPECT_EQ(shop->swiper->positions, std::vector<float>{0});
    EXPECT_EQ(Scale(*shop->content->Child(0)), 1.0f);
    EXPECT_FALSE(shop->content->Child(0)->GetComponent<InGameItemData>()->image->picture);  // no such picture
    EXPECT_EQ(Scale(shop->returnButton->Owner()), 1.0f);
    ASSERT_TRUE(engine.Tap(std::string(kShop) + "Choose"));
    EXPECT_EQ(chosen.value, "only");
}

}  // namespace
