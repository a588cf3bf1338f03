// Special offers: which offer is selected and for how long, what a new table does to the
// selection, and the home screen's button and popup selling the offer once.
#include <gtest/gtest.h>

#include "core/launch/LaunchTest.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/rewards/store/PopupSpecialOffer.h"
#include "game/rewards/store/ShopItemUI_PackItem.h"
#include "game/rewards/store/SpecialOffer.h"
#include "support/StoreFixture.h"

namespace {

// The moment at which each test starts. The start and end times in the tables are absolute and
// chosen around it.
constexpr std::int64_t T = 1'700'000'000;

// Wraps the offers in the form of a store catalogue. The list of ids stays empty: an offers table
// is accepted without it, while the store would fall back to its built-in packs.
std::string Table(const std::string& offers) {
    return R"({"shopItems": {)" + offers + R"(}, "inapps": []})";
}

// The welcome offer ends at T + 3600, an hour on, but has a duration of a whole day, so the two
// limits disagree. The weekend offer has an end of T + 500000 and no duration.
const std::string kTwoOffers =
    Table(R"("special_welcome": {"name": "welcome", "duration": 86400, "end": 1700003600, "discount": "50%",
              "content": [{"key": "gems", "quantity": 200}, {"key": "lives", "quantity": 5},
                          {"key": "lives_infinite", "quantity": 90}]},
             "special_weekend": {"name": "weekend", "end": 1700500000,
              "content": [{"key": "gems", "quantity": 500}]})");

class SpecialOfferTest : public gametest::LaunchTest {
protected:
    void SetUp() override {
        // The clock is read through the member at each call, in milliseconds, so setting now moves
        // the time for the offers at once.
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
    }
    // The name of the current offer as stored in the preferences, empty when there is none.
    std::string Current() { return engine::prefs::Shared().GetString(SpecialOffer::CURRENT_KEY); }
    // What the home screen's start-up does once the server clock is valid, which the test's
    // web never makes it.
    void PutOfferButton() {
        // IsActive does more than answer: when there is no valid current offer it selects the next
        // eligible one and stores it. Calling this can therefore change what Current() gives.
        if (SpecialOffer::IsActive())
            engine.Instantiate("Popups/SpecialOfferButton",
                               engine::GameObject::Find("Canvas/Safe/FloatingButtons"));
    }

    std::int64_t now = T;
};

TEST_F(SpecialOfferTest, TheFirstEligibleOfferInTableOrderIsSelectedOncePerInstallation) {
    // The start and end cases sit on the bounds: a start of T + 1 is not reached yet, and an end
    // of exactly T is already over. Names selected before are searched as one text, so "welcome"
    // counts as used inside "welcome_2". A nameless first candidate stops the search, and "b"
    // behind it is not tried.
    const struct {
        const char* what;
        std::string table;
        const char* selectedBefore;
        const char* current;
    } cases[] = {
        {"the first", kTwoOffers, "", "welcome"},
        {"the first selected before", kTwoOffers, "old,welcome", "weekend"},
        {"a part of a name selected before", kTwoOffers, "welcome_2", "weekend"},
        {"a failing condition", Table(R"("a": {"name": "a", "condition": "{payer}"}, "b": {"name": "b"})"),
         "", "b"},
        {"not started", Table(R"("a": {"name": "a", "start": 1700000001}, "b": {"name": "b"})"), "", "b"},
        {"ended", Table(R"("a": {"name": "a", "end": 1700000000}, "b": {"name": "b"})"), "", "b"},
        {"a nameless first candidate", Table(R"("a": {}, "b": {"name": "b"})"), "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the current offer and its stored end along with the rest. Otherwise the load
        // below could restore the selection of the case before.
        engine::prefs::Shared().DeleteAll();
        engine::prefs::Shared().SetString(SpecialOffer::SELECTED_KEY, c.selectedBefore);
        SpecialOffer::LoadJson(c.table);
        EXPECT_EQ(SpecialOffer::IsActive(), std::string(c.current) != "");
        EXPECT_EQ(Current(), c.current);
        // No selection at all is compared as an empty name, so one column covers both outcomes.
        EXPECT_EQ(SpecialOffer::selected ? SpecialOffer::selected->name : "", c.current);
    }
}

TEST_F(SpecialOfferTest, AnOfferWithADurationRunsFromItsSelectionPastItsEnd) {
    SpecialOffer::LoadJson(kTwoOffers);
    ASSERT_TRUE(SpecialOffer::IsActive());
    // The duration counts from the selection and takes the place of the offer's own end: T + 86400
    // is stored, not the T + 3600 of the table.
    EXPECT_EQ(engine::prefs::Shared().GetInt(SpecialOffer::END_KEY, 0), T + 86400);
    EXPECT_EQ(SpecialOffer::EndTime(*SpecialOffer::selected), T + 86400);
    // The last second of the run. Loading the table again must restore the stored end and not
    // start a new day.
    now = T + 86399;
    SpecialOffer::LoadJson(kTwoOffers);  // restored, as at the next start
    EXPECT_TRUE(SpecialOffer::IsValid(SpecialOffer::selected)) << "past its end, inside its run";
    // The end is outside the run. Had the reload restarted the duration, the offer would still be
    // valid here.
    now = T + 86400;
    EXPECT_FALSE(SpecialOffer::IsValid(SpecialOffer::selected));
    // The welcome offer has run out, so this call selects another. Weekend ends at T + 500000 and
    // is still open.
    EXPECT_TRUE(SpecialOffer::IsActive());
    EXPECT_EQ(Current(), "weekend") << "the next one";
    EXPECT_EQ(engine::prefs::Shared().GetInt(SpecialOffer::END_KEY, 0), 0) << "no duration, no stored end";
    // Selected names are appended and kept, which is what prevents an offer that has run out from
    // being chosen again.
    EXPECT_EQ(engine::prefs::Shared().GetString(SpecialOffer::SELECTED_KEY), "welcome,weekend");
}

TEST_F(SpecialOfferTest, ANewTableWithoutTheCurrentOfferClearsItAndBadTextsChangeNothing) {
    SpecialOffer::LoadJson(kTwoOffers);
    ASSERT_TRUE(SpecialOffer::IsActive());
    // An empty text, a broken one, and sound JSON that is not an object: each leaves the selection
    // as it was.
    for (const char* bad : {"", "{", "[1]"}) {
        SpecialOffer::LoadJson(bad);
        EXPECT_EQ(Current(), "welcome") << bad;
    }
    // The current offer is missing from this table and is cleared by the load itself. "other" does
    // not take its place yet, because selecting waits until IsActive is asked.
    SpecialOffer::LoadJson(Table(R"("x": {"name": "other"})"));
    EXPECT_EQ(Current(), "");
    // The stored end must go with the offer it belonged to, or it could be applied to a later one.
    EXPECT_FALSE(engine::prefs::Shared().HasKey(SpecialOffer::END_KEY));
    EXPECT_EQ(SpecialOffer::selected, nullptr);
}

TEST_F(SpecialOfferTest, PackLinesShowHoursMinutesOrACount) {
    // From an hour up the line shows whole hours and drops the rest, so 90 minutes reads "1h"; 45
    // stays in minutes. Kinds that are not timed show a count.
    EXPECT_EQ(ShopItemUI_PackItem::QuantityText(GameItem(GameItemType::lives_infinite, 90)), "1h");
    EXPECT_EQ(ShopItemUI_PackItem::QuantityText(GameItem(GameItemType::lives_infinite, 45)), "45m");
    EXPECT_EQ(ShopItemUI_PackItem::QuantityText(GameItem(GameItemType::lives, 3)), "x3");
}

// At home: the button opens the popup, the popup sells the offer once, the button goes.
TEST_F(SpecialOfferTest, BoughtFromItsPopupTheOfferIsGoneAndTheNextHomeStartSelectsTheNext) {
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    StartIn("1_Launch");
    engine.StepFrames(3);
    App::Game()->PlayerNameSet("marivane_1", "Robin");
    App::Game()->Save(true);
    // Loaded while the launch scene is still running, so the offers are known before the library
    // opens.
    SpecialOffer::LoadJson(kTwoOffers);
    ASSERT_TRUE(StepUntil([] { return InScene("2_MyLibrary"); }));
    PutOfferButton();
    const std::string button = "Canvas/Safe/FloatingButtons/SpecialOfferButton(Clone)";
    ASSERT_TRUE(engine::GameObject::Find(button));
    engine.StepSeconds(1);
    std::string left;
    // The expected text comes from the same formatter that takes the seconds left, and now stays
    // at T in this test, so the steps above do not change it.
    NetworkTime::SecondsTo(T + 86400, &left, true, true, false);
    EXPECT_EQ(engine.LabelText(button + "/Body/Timer/Label"), left) << "counting down to the end of its day";

    // Another pack bought in the store leaves the offer and its button.
    App::ShopConfig()->GrantPack(App::ShopConfig()->Find("gems_small"), "gems_small");
    engine.StepSeconds(0.5);
    ASSERT_TRUE(engine.Tap(gametest::kPurchaseConfirmOk));
    engine.StepSeconds(0.5);
    // Granting gems_small also opened the confirmation and ran the purchase notice, yet the button
    // stays: what ends an offer is the purchase of that offer.
    ASSERT_TRUE(engine::GameObject::Find(button));

    // Read after gems_small was credited, so the difference checked below is the offer's 200
    // alone.
    const int gems = App::Game()->Gems();
    ASSERT_TRUE(engine.Tap(button + "/Body/Disc/Picture"));
    engine.StepSeconds(0.8);
    const std::string popup = "PopupsUI/Canvas/PopupManager/PopupSpecialOffer";
    EXPECT_EQ(engine.LabelText(popup + "/Panel/Gems/Count"), "200");
    // The ribbon puts the offer's discount text, "50%", on its first line and "OFF!" on the
    // second.
    EXPECT_EQ(engine.LabelText(popup + "/Panel/Ribbon/Label"), "50%\nOFF!");
    EXPECT_EQ(engine.LabelText(popup + "/Panel/Buy/Price"), "$4.99");
    // Opening the popup is what records the offer as seen; nothing has been bought at this point.
    EXPECT_EQ(engine::prefs::Shared().GetString(SpecialOffer::POPUP_SEEN_KEY), "welcome");
    ASSERT_TRUE(engine.Tap(popup + "/Panel/Buy"));
    engine.StepSeconds(0.8);
    ASSERT_TRUE(engine.Tap(gametest::kPurchaseConfirmOk));
    engine.StepSeconds(0.8);
    EXPECT_EQ(App::Game()->Gems(), gems + 200);
    // The name is stored as bought, and the refusal of Show below holds even though the offer's
    // day is not over.
    EXPECT_EQ(engine::prefs::Shared().GetString(SpecialOffer::PURCHASED_KEY), "welcome");
    EXPECT_FALSE(engine::GameObject::Find(button)) << "gone a frame after the purchase";
    EXPECT_FALSE(engine::GameObject::Find(popup));
    EXPECT_EQ(PopupSpecialOffer::Show({}), nullptr) << "a bought offer is never shown again";

    // Loads the library again as a new home start would. Welcome is bought and already selected
    // once, so the button that appears now belongs to the weekend offer.
    engine.LoadScene("2_MyLibrary");
    engine.StepFrame();
    PutOfferButton();
    EXPECT_EQ(Current(), "weekend");
    EXPECT_TRUE(engine::GameObject::Find(button));
}

}  // namespace
