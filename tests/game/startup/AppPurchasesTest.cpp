// Crediting a completed store purchase: which pack is found, what the player receives,
// how the purchase is counted, and that an unknown product changes nothing.
#include <gtest/gtest.h>

#include "engine/prefs/Preferences.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupManager.h"
#include "game/rewards/store/PopupPurchaseConfirm.h"
#include "game/rewards/store/ShopConfig.h"
#include "game/rewards/store/SpecialOffer.h"
#include "support/WalletFixture.h"

namespace {

using ItemRef = ShopConfig::ItemRef;

// The product id and the gem amount are free to differ, so a test can tell by the gems which of
// several packs was credited.
ItemRef Pack(std::string uid, int gems) {
    auto pack = std::make_shared<ShopConfig::ShopConfigItem>();
    pack->uid = std::move(uid);
    pack->content = {GameItem(GameItemType::gems, gems)};
    return pack;
}

}  // namespace

// The tests call App::OnBuyIAP directly, as for a purchase the store has already completed, so no
// frames are stepped and the results can be read at once. A pack must first be where the lookup
// can find it: in the catalogue through Install, among the special offers, or set as the last item
// purchased. Its effects are then read from the save, the preferences and the front popup.
class AppPurchasesTest : public gametest::WalletTest {
protected:
    ShopConfig& Store() { return *App::ShopConfig(); }
    // The emplace call builds a new catalogue, so Install replaces whatever was there and leaves
    // this one pack in it.
    void Install(const ItemRef& pack) { Store().catalogue.emplace().shopItems.emplace_back(pack->uid, pack); }

    int GemsGained() { return Save().Gems() - startingGems; }
    std::int64_t Counter(const std::string& uid) {
        // A pack that was never counted reads as 0, the same as a stored 0. The unknown product
        // test therefore asks HasKey instead.
        return engine::prefs::Shared().GetInt("purchased_" + uid, 0);
    }
    std::string OffersBought() { return engine::prefs::Shared().GetString("TAVO2_Offers_Purchased"); }
    void SetUp() override {
        WalletTest::SetUp();
        startingGems = Save().Gems();
    }
    bool ConfirmationShown() {
        PopupManager* popups = PopupManager::Instance();
        return popups && popups->frontPopup && dynamic_cast<PopupPurchaseConfirm*>(popups->frontPopup.Get());
    }

    int startingGems = 0;
};

TEST_F(AppPurchasesTest, CreditsThePackMarksAPayerStoresTheTimeSavesAndConfirms) {
    auto pack = Pack("gems_small", 40);
    pack->content.push_back(GameItem(GameItemType::lives, 1));
    Install(pack);
    const int tickets = Save().Tickets();
    EXPECT_FALSE(Save().Payer());

    EXPECT_TRUE(App::OnBuyIAP("gems_small"));
    EXPECT_EQ(GemsGained(), 40);
    EXPECT_EQ(Save().Tickets(), tickets + 1);
    EXPECT_EQ(CurrencyEvents(),
              (std::vector<std::string>{"earn GEM IAP_gems_small 40", "earn TICKET IAP_gems_small 1"}));
    EXPECT_TRUE(Save().Payer());
    EXPECT_EQ(Save().TimeLastPurchase(), std::to_string(now));
    EXPECT_FALSE(Save().dirty) << "saved";
    EXPECT_EQ(Save().Timestamp(), std::to_string(now));
    EXPECT_EQ(Counter("gems_small"), 1);
    EXPECT_TRUE(ConfirmationShown());

    // The clock moves on, so the second purchase's time differs from the first and a time that was
    // not updated would show.
    now += 60;
    EXPECT_TRUE(App::OnBuyIAP("gems_small"));
    EXPECT_TRUE(Save().Payer()) << "stays a payer";
    EXPECT_EQ(Save().TimeLastPurchase(), std::to_string(now));
    EXPECT_EQ(Counter("gems_small"), 2);
    EXPECT_EQ(GemsGained(), 80);
}

TEST_F(AppPurchasesTest, AnUnknownProductCreditsNothingAndShowsNothing) {
    Install(Pack("gems_small", 40));
    EXPECT_FALSE(App::OnBuyIAP("gems_large"));
    EXPECT_EQ(GemsGained(), 0);
    EXPECT_FALSE(Save().Payer());
    EXPECT_EQ(Save().TimeLastPurchase(), "");
    EXPECT_FALSE(engine::prefs::Shared().HasKey("purchased_gems_large"));
    EXPECT_FALSE(engine::prefs::Shared().HasKey("TAVO2_Offers_Purchased"));
    EXPECT_FALSE(ConfirmationShown());
}

// The chosen pack, then one awaiting credit, then the catalogue's, then a special offer.
TEST_F(AppPurchasesTest, ThePackIsLookedUpInTheStoresOrder) {
    Install(Pack("gems_small", 10));
    // The offer under "gems_small" holds a different pack worth 1 gem, so picking it instead of
    // the catalogue's 10 would show in the sum.
    SpecialOffer::offers =
        ShopConfig::ItemTable{{"offer_1", Pack("offer_1", 5)}, {"gems_small", Pack("x", 1)}};

    EXPECT_TRUE(App::OnBuyIAP("offer_1"));
    EXPECT_EQ(GemsGained(), 5);
    EXPECT_TRUE(App::OnBuyIAP("gems_small"));
    EXPECT_EQ(GemsGained(), 15) << "the catalogue's pack before the offer of the same key";

    Store().SetLastItemPurchased(Pack("gems_small", 7));
    Store().SetLastItemPurchased(nullptr);  // still awaiting credit, no longer chosen
    // The awaiting pack adds 7, from 15 to 22, and is used up. The same call again then falls back
    // to the catalogue's 10, which makes 32.
    EXPECT_TRUE(App::OnBuyIAP("gems_small"));
    EXPECT_EQ(GemsGained(), 22) << "the pack awaiting credit before the catalogue's";
    EXPECT_TRUE(App::OnBuyIAP("gems_small"));
    EXPECT_EQ(GemsGained(), 32) << "credited once, it awaits no more";

    Store().SetLastItemPurchased(Pack("gems_large", 50));
    // The chosen pack answers to its own id only. This purchase takes the catalogue's 10, from 32
    // to 42, and leaves the 50 gems waiting for "gems_large".
    EXPECT_TRUE(App::OnBuyIAP("gems_small"));
    EXPECT_EQ(GemsGained(), 42) << "another product's purchase never credits the chosen pack";
    EXPECT_EQ(Counter("gems_large"), 0);
    EXPECT_TRUE(App::OnBuyIAP("gems_large"));
    EXPECT_EQ(GemsGained(), 92) << "the chosen pack, for its own price id";
    EXPECT_EQ(Store().FindInPending("gems_large"), nullptr) << "no longer awaiting credit";

    auto sale = Pack("gems_medium", 70);
    // The catalogue and the offers hold nothing under the sale's id, so the pack can be found only
    // through this field. Its 70 gems take the total from 92 to 162.
    sale->newpriceid = "gems_medium_sale";
    Store().SetLastItemPurchased(sale);
    EXPECT_TRUE(App::OnBuyIAP("gems_medium_sale"));
    EXPECT_EQ(GemsGained(), 162) << "and for its sale's";
}

// A named sale or offer bought inside its window is recorded by name; anything else counts
// one more purchase of its uid.
TEST_F(AppPurchasesTest, ALiveNamedOfferIsRecordedByNameAndEveryOtherPackCounted) {
    const std::int64_t t = now;
    // The start is inclusive and the end exclusive: a start equal to now is inside, an end equal
    // to now is outside, and 0 leaves that side open. A pack also needs a name and must either be
    // an offer or have a new price id, so the named plain pack is counted.
    const struct {
        const char* uid;
        const char* name;
        bool offer;
        const char* newpriceid;
        std::int64_t start, end;
        bool recordedByName;
    } cases[] = {
        {"open_ended", "summer", true, "", t - 100, 0, true},
        {"before_end", "summer2", true, "", t - 100, t + 1, true},
        {"at_end", "summer3", true, "", t - 100, t, false},
        {"after_end", "summer4", true, "", t - 100, t - 1, false},
        {"at_start", "spring", true, "", t, 0, true},
        {"before_start", "spring2", true, "", t + 1, 0, false},
        {"no_start", "winter", true, "", 0, 0, true},
        {"nameless", "", true, "", 0, 0, false},
        {"sale", "autumn", false, "sale_price", t - 100, t + 100, true},
        {"named_plain_pack", "plain", false, "", 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        auto pack = Pack(c.uid, 1);
        pack->name = c.name;
        pack->offer = c.offer;
        pack->newpriceid = c.newpriceid;
        pack->start = static_cast<std::int32_t>(c.start);
        pack->end = static_cast<std::int32_t>(c.end);
        Install(pack);
        // The list grows from case to case, so what it held before this purchase is needed to tell
        // an added name from an unchanged list.
        const std::string offersBefore = OffersBought();

        ASSERT_TRUE(App::OnBuyIAP(c.uid));
        // Names are joined by commas, with none before the first: "summer" becomes
        // "summer,summer2" after the second case.
        const std::string expected = offersBefore.empty() ? c.name : offersBefore + "," + c.name;
        EXPECT_EQ(OffersBought(), c.recordedByName ? expected : offersBefore);
        // A purchase goes to one record or the other, never both, so a recorded name leaves the
        // counter at 0.
        EXPECT_EQ(Counter(c.uid), c.recordedByName ? 0 : 1);
    }
    EXPECT_EQ(OffersBought(), "summer,summer2,spring,winter,autumn");
}
