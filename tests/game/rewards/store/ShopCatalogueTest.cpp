// Installing a store catalogue (remote text, built-in fall-back, the per-pack defaults),
// the sorted list, the lookups a pack answers, and the prices the store kit gives.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/rewards/store/ShopConfig.h"
#include "support/FreshPreferences.h"

namespace {

using Item = ShopConfig::ShopConfigItem;

// Lists the keys in table order, without sorting, and needs an installed catalogue because the
// optional is not checked.
std::vector<std::string> Keys(const ShopConfig& shop) {
    std::vector<std::string> keys;
    for (const auto& [key, item] : shop.catalogue->shopItems) keys.push_back(key);
    return keys;
}

}  // namespace

class ShopCatalogueTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    // Each call makes a separate hub object with a new store on it. The reference stays good as
    // long as that object lives.
    ShopConfig& NewStore() { return *engine::GameObject::Create("CoreInstance")->AddComponent<ShopConfig>(); }
};

TEST_F(ShopCatalogueTest, AtCreationTheBuiltInCatalogueIsInstalledWithItsPricesAskedOfTheStore) {
    ShopConfig& shop = NewStore();
    ASSERT_TRUE(shop.catalogue);
    EXPECT_EQ(Keys(shop), (std::vector<std::string>{"beginner", "gems_small", "gems_medium", "gems_large",
                                                    "tickets_small", "tickets_large", "tickets_unlimited",
                                                    "offer_villa"}))
        << "table order kept";
    EXPECT_EQ(shop.PriceText("gems_medium"), "") << "the store answers on a later frame";
    // The answer to the price request is delivered by this poll. Before it the price reads as an
    // empty text, so callers have to cope with a price that is not there yet.
    Kits().Poll();
    EXPECT_EQ(shop.PriceText("gems_medium"), "$4.99");
    // This id is no key of the catalogue but the sale price id of a pack, and it is priced all the
    // same. A sale tile needs both amounts to show its discount.
    EXPECT_EQ(shop.PriceMicros("gems_medium_sale"), 2'990'000) << "sale ids are asked too";
    EXPECT_EQ(shop.PriceText("unknown"), "");
    const Item& sale = *shop.Find("gems_medium");
    EXPECT_EQ(sale.uid, "gems_medium");
    EXPECT_EQ(sale.prefab, "gems_medium") << "an empty prefab is the key";
}

TEST_F(ShopCatalogueTest, ATextThatDoesNotParseKeepsTheCatalogueAndAnEmptyOneFallsBackToTheBuiltIn) {
    ShopConfig& shop = NewStore();
    // The table puts p1 first although its order is 2, which separates table order from listing
    // order. Its uid and its empty title are both there to be replaced by the key.
    shop.LoadFromJSON(R"({"shopItems": {"p1": {"uid": "other", "title": "", "order": 2}, "p0": {"order": 1}},
                          "inapps": ["p0", "p1"]})",
                      true);
    EXPECT_EQ(Keys(shop), (std::vector<std::string>{"p1", "p0"}));
    const Item& p1 = *shop.Find("p1");
    EXPECT_EQ(p1.uid, "p1") << "uid is always the key";
    EXPECT_EQ(p1.title, "p1");
    // Keys kept p1 in front, while the item list is sorted by order and so begins with p0.
    EXPECT_EQ(shop.GetItemList().front()->uid, "p0") << "listed by order";

    // Bad syntax, an array at the top, a text where a number belongs, and a text where the list of
    // ids belongs. None may replace the catalogue, not even in part, so the two packs from above
    // are still there after each.
    for (const char* broken :
         {"{", "[]", R"({"shopItems": {"p": {"order": "x"}}, "inapps": ["p"]})", R"({"inapps": "p"})"}) {
        shop.LoadFromJSON(broken, true);
        EXPECT_EQ(Keys(shop), (std::vector<std::string>{"p1", "p0"})) << broken;
    }
    // These parse, but lack packs, ids or both, and count as an empty catalogue.
    for (const char* empty :
         {R"({"shopItems": {"p": {}}, "inapps": []})", R"({"shopItems": {}, "inapps": ["p"]})", "{}"}) {
        // A small catalogue goes in before each case. "beginner" in front afterwards can then only
        // come from the fall-back and not from the case before.
        shop.LoadFromJSON(R"({"shopItems": {"p": {}}, "inapps": ["p"]})", true);
        shop.LoadFromJSON(empty, true);
        EXPECT_EQ(Keys(shop).front(), "beginner") << empty;
    }
}

TEST_F(ShopCatalogueTest, TheBeginnerPackSellsOnceAndABoughtOfferNameEndsTheOffer) {
    ShopConfig& shop = NewStore();
    // References into packs that the catalogue holds, so no other catalogue may be loaded while
    // they are in use.
    const Item& beginner = *shop.Find("beginner");
    const Item& small = *shop.Find("gems_small");
    // An offer made by hand and in no catalogue: the check needs no more than the pack's own
    // members and the stored purchases.
    Item offer;
    offer.offer = true;
    offer.name = "villa";
    EXPECT_TRUE(beginner.CheckAvailableAfterPurchases());
    // Purchases are counted per pack. One is enough to end the beginner pack, while gems_small is
    // still on sale after three.
    engine::prefs::Shared().SetInt("purchased_beginner", 1);
    engine::prefs::Shared().SetInt("purchased_gems_small", 3);
    EXPECT_FALSE(beginner.CheckAvailableAfterPurchases());
    EXPECT_TRUE(small.CheckAvailableAfterPurchases());
    EXPECT_TRUE(offer.CheckAvailableAfterPurchases());
    engine::prefs::Shared().SetString(ShopConfig::OFFERS_PURCHASED_KEY, "spring,villa_bundle");
    EXPECT_FALSE(offer.CheckAvailableAfterPurchases()) << "a part of a bought name counts as bought";

    // The lookup returns a pointer into the pack's content, null when the pack holds nothing of
    // that kind, as with lives in gems_small.
    EXPECT_EQ(beginner.FindItem(GameItemType::lives)->quantity, 5);
    EXPECT_FALSE(small.FindItem(GameItemType::lives));
}

TEST_F(ShopCatalogueTest, ASaleIsOnInItsWindowUntilItsNameIsBought) {
    const std::int64_t t = 1'700'000'000;
    // A sale needs a second price id. The bounds are 32-bit seconds, with 0 for no bound, and t
    // still fits as it is below 2'147'483'647. The end is outside the window: an end of t is over,
    // an end of t + 1 is still on.
    Item sale;
    sale.name = "autumn";
    sale.newpriceid = "gems_sale";
    const struct {
        const char* what;
        std::int32_t start, end;
        bool offer;
        const char* bought;
        bool onSale;
    } cases[] = {
        {"open-ended", 0, 0, false, "", true},
        {"before its start", static_cast<std::int32_t>(t + 1), 0, false, "", false},
        {"at its end", 0, static_cast<std::int32_t>(t), false, "", false},
        {"before its end", 0, static_cast<std::int32_t>(t + 1), false, "", true},
        {"an offer is no sale", 0, 0, true, "", false},
        {"bought", 0, 0, false, "summer,autumn", false},
    };
    // One item serves all the cases, so each pass sets both bounds, the offer flag and the stored
    // names again and nothing is left from the pass before.
    for (const auto& c : cases) {
        sale.start = c.start;
        sale.end = c.end;
        sale.offer = c.offer;
        engine::prefs::Shared().SetString(ShopConfig::OFFERS_PURCHASED_KEY, c.bought);
        EXPECT_EQ(sale.OnSale(t), c.onSale) << c.what;
    }
}
