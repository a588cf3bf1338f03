// The store as the player meets it: opened from the home gem counter, a pack bought and
// confirmed with the counter counting up, a cancelled purchase crediting nothing; the base
// and full selections, the tile of a sale, and the guards of Show.
#include <gtest/gtest.h>

#include <string>

#include "core/launch/LaunchTest.h"
#include "engine/core/GameObject.h"
#include "engine/device/Network.h"
#include "engine/prefs/Preferences.h"
#include "engine/ui/ScrollView.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/store/PopupStore.h"
#include "game/rewards/store/ShopConfig.h"
#include "game/rewards/store/ShopItemUI.h"
#include "support/StoreFixture.h"

namespace {

// Serves both as the object to tap and, with "/Count" added, as the path of its label.
constexpr const char* kGemsCounter = "Canvas/Safe/TopBar/Counters/TopBarCounters/Gems";

class PopupStoreTest : public gametest::LaunchTest {
protected:
    void SetUp() override {
        // The test keeps time in seconds and the device clock counts milliseconds, hence the
        // factor of 1000. The lambda reads the member at each call, so the clock follows it.
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
        engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    }

    // Takes two runs. The first gives the save a player name and writes it; the second starts from
    // that save and goes on to the library scene, where the gem counter is.
    void LaunchToHome() {
        StartIn("1_Launch");
        engine.StepFrames(3);
        App::Game()->PlayerNameSet("marivane_1", "Robin");
        App::Game()->Save(true);
        Relaunch();
        // The clock is installed again for the second run, before its launch scene starts.
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
        StartIn("1_Launch");
        ASSERT_TRUE(StepUntil([] { return InScene("2_MyLibrary"); }));
        engine.StepSeconds(1);
    }

    // A label that is not found reads as an empty text, so a comparison with a real text fails
    // instead of stopping the test.
    std::string StoreText(const std::string& relative) {
        return engine.LabelText(std::string(gametest::kStorePath) + "/" + relative).value_or("");
    }
    // Counts the tiles in one row of the store in front, and needs such a store to be open. A
    // missing row gives -1, which keeps it apart from a row that is there but empty.
    int Tiles(const char* row) {
        engine::GameObject* r = gametest::FrontStore()->Owner().FindChild(
            std::string("Panel/Scroll/Viewport/Content/") + row + "/Row");
        return r ? static_cast<int>(r->ChildCount()) : -1;
    }

    std::int64_t now = 1'700'000'000;
};

TEST_F(PopupStoreTest, FromTheHomeGemCounterAPackIsBoughtConfirmedAndCountedUp) {
    LaunchToHome();
    // The balance before the purchase. The save, the counter inside the store and the one at home
    // are all compared with it plus 25.
    const int gems = App::Game()->Gems();
    ASSERT_TRUE(engine.Tap(kGemsCounter));
    ASSERT_TRUE(gametest::StoreShowing());
    gametest::BuyInStore(engine, "Gems", "gems_small");
    EXPECT_EQ(App::Game()->Gems(), gems + 25);
    EXPECT_EQ(StoreText("Panel/Header/Counters/TopBarCounters/Gems/Count"), std::to_string(gems + 25))
        << "the store's own counter counted up";
    gametest::CloseStore(engine);
    EXPECT_FALSE(gametest::StoreShowing());
    EXPECT_EQ(engine.LabelText(std::string(kGemsCounter) + "/Count").value_or(""), std::to_string(gems + 25));
}

TEST_F(PopupStoreTest, ACancelledPurchaseCreditsNothingAndLeavesNothingAwaiting) {
    LaunchToHome();
    const int gems = App::Game()->Gems();
    // Set before the tap on the price, so that the purchase it starts is the one that gets
    // cancelled.
    Kits().GetStore().SetBuyerCancels(true);
    ASSERT_TRUE(engine.Tap(kGemsCounter));
    engine.StepSeconds(0.8);
    ASSERT_TRUE(engine.Tap(gametest::StoreTileBuy("Gems", "gems_small")));
    engine.StepSeconds(0.8);
    EXPECT_TRUE(gametest::StoreShowing()) << "no confirmation";
    EXPECT_EQ(App::Game()->Gems(), gems);
    // A bought pack waits in this list until it is credited. A record left behind by the cancelled
    // purchase would be found here and could be credited later.
    EXPECT_EQ(App::ShopConfig()->FindInPending("gems_small"), nullptr);
}

TEST_F(PopupStoreTest, TheBaseSelectionLeadsToTheFullOneAndASaleTileShowsBothPrices) {
    LaunchToHome();
    PopupStore::Show({});
    engine.StepSeconds(0.8);
    PopupStore* store = gametest::FrontStore();
    ASSERT_TRUE(store);
    EXPECT_EQ(Tiles("Offers"), 1) << "the villa offer";
    EXPECT_EQ(Tiles("Gems"), 3)
        << "the beginner pack, small and medium; the large one is in the full view only";
    EXPECT_EQ(Tiles("Tickets"), 1);
    ASSERT_TRUE(store->moreOffers);
    // A tile is named after its template with "(Clone)" added, so this path leads to the one tile
    // that is on sale.
    const std::string sale = "Panel/Scroll/Viewport/Content/Gems/Row/gems_medium(Clone)/Root/";
    EXPECT_EQ(StoreText(sale + "Buy/Price"), "$2.99");
    EXPECT_EQ(StoreText(sale + "Was"), "$4.99");
    // Two dollars off 4.99 is 40.08 percent, shown as the whole number 40.
    EXPECT_EQ(StoreText(sale + "Ribbon/Discount"), "40%");
    EXPECT_FALSE(store->Owner().FindChild(sale + "TimerBox")->ActiveSelf())
        << "a sale without end has no timer";

    // The entry closes the list: the player scrolls down to it.
    store->Owner()
        .FindChild("Panel/Scroll")
        ->GetComponent<engine::ui::ScrollView>()
        ->SetVerticalNormalizedPosition(0);
    // Position 0 is the bottom of the list. The frame lets the scrolled content take its new place
    // before the tap looks for the entry there.
    engine.StepFrame();
    ASSERT_TRUE(engine.Tap(std::string(gametest::kStorePath) +
                           "/Panel/Scroll/Viewport/Content/moreOffers(Clone)/Root/Button"));
    engine.StepSeconds(0.5);
    EXPECT_EQ(Tiles("Gems"), 4);
    EXPECT_EQ(Tiles("Tickets"), 3);
    EXPECT_FALSE(store->moreOffers) << "never in the full view";

    // Counts calls of the second callback. It stays 0 even after the store is closed, so a Show
    // that is turned away drops its callback and does not hand it to the open store.
    int reopened = 0;
    PopupStore::Show([&] { ++reopened; });
    EXPECT_EQ(gametest::FrontStore(), store) << "the store in front opens no second one";
    gametest::CloseStore(engine);
    EXPECT_EQ(reopened, 0);
}

TEST_F(PopupStoreTest, ThePageFormFillsEachTimeItIsShownAndKeepsThePopupClosed) {
    LaunchToHome();
    // The page lives under a parent of its own, so switching that parent off and on hides and
    // shows the page without destroying it.
    engine::GameObject* parent =
        engine::GameObject::Create("StorePageRoot", engine::GameObject::Find("Canvas/Safe"));
    PopupStore* page = PopupStore::CreatePage(*parent);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isPopup);
    EXPECT_FALSE(page->closeButton->ActiveSelf());
    EXPECT_EQ(page->gemsRoot->ChildCount(), 3u);
    EXPECT_TRUE(PopupStore::IsPageOpen());
    // Would turn true if the refused Show called its callback, either at once or when the page is
    // hidden and shown again below.
    bool closed = false;
    PopupStore::Show([&] { closed = true; });
    EXPECT_FALSE(gametest::StoreShowing()) << "the page is the store";

    // The page object still exists here. Being hidden is enough for it to stop counting as open.
    parent->SetActive(false);
    EXPECT_FALSE(PopupStore::IsPageOpen());
    // The catalogue shrinks to one pack while the page is hidden. Its three old gem tiles must not
    // survive the next showing.
    App::ShopConfig()->LoadFromJSON(R"({"shopItems": {"gems_small": {"baseStore": true,
        "content": [{"key": "gems", "quantity": 25}]}}, "inapps": ["gems_small"]})",
                                    true);
    parent->SetActive(true);
    engine.StepFrame();  // the earlier tiles are freed at the end of the frame
    EXPECT_EQ(page->gemsRoot->ChildCount(), 1u) << "filled again from the catalogue of now";
    EXPECT_FALSE(closed);
}

// Amounts are in millionths, so 4'990'000 is 4.99. For 10 and 4.2 the integers give 5'800'000 *
// 100 / 10'000'000 = 58 exactly, where a floating 0.58 times 100 can fall just under 58 and be cut
// to 57. A regular price of 0 gives "0%" and must not be divided by.
TEST_F(PopupStoreTest, TheDiscountIsTheWholePercentOfTheIntegerAmounts) {
    const struct {
        std::int64_t regular, sale;
        const char* text;
    } cases[] = {{4'990'000, 2'990'000, "40%"},
                 {10'000'000, 4'200'000, "58%"},
                 {0, 990'000, "0%"},
                 {1'990'000, 1'990'000, "0%"}};
    for (const auto& c : cases) EXPECT_EQ(ShopItemUI::DiscountText(c.regular, c.sale), c.text) << c.regular;
}

TEST_F(PopupStoreTest, WithoutANetworkOnlyTheEmptyNoticeShows) {
    LaunchToHome();
    // Switched off after the launch, so it is the store and not the start-up that meets the
    // missing network. It is put back at the end so that the setting does not carry over.
    engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
    PopupStore::Show({});
    engine.StepSeconds(0.8);
    ASSERT_TRUE(gametest::FrontStore());
    EXPECT_TRUE(gametest::FrontStore()->noProductsFound->ActiveSelf());
    // Zero and not -1: the row itself is there and has simply not been filled.
    EXPECT_EQ(Tiles("Gems"), 0);
    engine::device::SetNetworkReachability(engine::device::Reachability::ViaLocalNetwork);
}

}  // namespace
