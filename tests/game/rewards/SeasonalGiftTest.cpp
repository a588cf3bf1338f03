// The seasonal gift: which announced values are taken, when a gift is offered, its claim,
// and its popup from the home start-up to the credit.
#include <gtest/gtest.h>

#include "HomeGiftsFixture.h"
#include "engine/core/GameObject.h"
#include "game/rewards/PopupSeasonalGift.h"
#include "game/rewards/SeasonalGift.h"
#include "game/rewards/store/ShopItemUI_PackItem.h"
#include "support/Screenshot.h"

namespace {

const std::string kPopup = std::string(gametest::kPopups) + "PopupSummerGift";

// Joins an optional run of members onto the fixed key and template. Gift("summer", "") gives
// {"Key": "summer", "Prefab": "PopupSummerGift"}; anything else goes in after a comma, so the
// members text must be complete JSON members without a leading comma.
std::string Gift(const std::string& key, const std::string& members) {
    return R"({"Key": ")" + key + R"(", "Prefab": "PopupSummerGift")" +
           (members.empty() ? "" : ", " + members) + "}";
}

const std::string kGems = R"("Gifts": [{"key": "gems", "quantity": 1500}])";
const std::string kGemsAndTickets =
    R"("Gifts": [{"key": "gems", "quantity": 50}, {"key": "lives_infinite", "quantity": 120}])";

class SeasonalGiftTest : public gametest::HomeGiftsTest {
protected:
    // The cast gives null when nothing is in front and also when the popup in front is of another
    // kind, so one null check covers both while the tests wait.
    PopupSeasonalGift* GiftPopup() { return dynamic_cast<PopupSeasonalGift*>(Front()); }
    bool Announced() const { return SeasonalGift::data.has_value(); }
    // An object that is not found counts as not shown. The two layout tests therefore check
    // OneGift and TwoGift once as shown and once as hidden, which proves that both paths name real
    // objects.
    bool Shown(const std::string& path) {
        const engine::GameObject* object = engine::GameObject::Find(path);
        return object && object->ActiveInHierarchy();
    }
};

TEST_F(SeasonalGiftTest, OnlyValidUnclaimedValuesAreAnnounced) {
    LaunchHome(0);
    // The first two rows fix what is tolerated: blanks and a plus sign around a number, and a
    // value without gifts. The other rows each spoil one thing, and each must leave nothing
    // announced.
    const struct {
        const char* what;
        std::string json;
        bool announced;
    } cases[] = {
        {"a start with blanks and a sign", Gift("summer", R"("StartTS": " +12 ")"), true},
        {"no gifts", Gift("summer", ""), true},
        {"an unreadable start", Gift("summer", R"("StartTS": "12a")"), false},
        {"an unreadable end", Gift("summer", R"("EndTS": "tomorrow")"), false},
        {"a gift naming no item", Gift("summer", R"("Gifts": [{"key": "hugs", "quantity": 1}])"), false},
        {"a gift without a key", Gift("summer", R"("Gifts": [{"quantity": 1}])"), false},
        {"no key", R"({"Prefab": "PopupSummerGift"})", false},
        {"no template", R"({"Key": "summer"})", false},
        {"not JSON", "{", false},
        {"a gift of the wrong form", Gift("summer", R"("Gifts": {})"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The announced value is static and outlives a case. Without the reset, a value accepted
        // earlier could be mistaken for the result of this one.
        SeasonalGift::data.reset();
        SeasonalGift::LoadJson(c.json);
        EXPECT_EQ(Announced(), c.announced);
        EXPECT_EQ(SeasonalGift::IsValidData(), c.announced);
    }
    // A good value is loaded first so that the empty text has something to lose.
    SeasonalGift::LoadJson(Gift("summer", kGems));
    SeasonalGift::LoadJson("");
    EXPECT_TRUE(Announced()) << "an empty text changes nothing";
    EXPECT_EQ(SeasonalGift::Prefab(), "PopupSummerGift");

    // The claimed keys are one comma-joined text that is searched as a whole. "summer" was never
    // claimed here by itself, but it occurs inside "summer_2024" and is refused. The gift
    // announced above is still held when the loop starts, so the first refusal must also drop it.
    Save().SetSeasonalGifts("winter,summer_2024");
    for (const char* claimed : {"summer", "winter", "summer_2024"}) {
        SeasonalGift::LoadJson(Gift(claimed, kGems));
        EXPECT_FALSE(Announced()) << claimed << ": a key contained in a claimed key counts as claimed";
    }
    EXPECT_EQ(SeasonalGift::Prefab(), "");
}

TEST_F(SeasonalGiftTest, AGiftIsOfferedInsideItsWindowAndStaysAnnouncedAfterIt) {
    LaunchHome(0);
    // The window is ten seconds long and its bounds travel as texts, as in the cases above. The
    // start belongs to the window and the end does not: now + 9 is still offered, now + 10 no
    // longer.
    const std::string from = std::to_string(now), to = std::to_string(now + 10);
    SeasonalGift::LoadJson(
        Gift("summer", R"("StartTS": ")" + from + R"(", "EndTS": ")" + to + R"(", )" + kGems));
    const struct {
        std::int64_t at;
        bool offered;
    } moments[] = {{now - 1, false}, {now, true}, {now + 9, true}, {now + 10, false}};
    // The loop moves the clock itself, so the starting moment is kept to print each failure as an
    // offset such as -1 or 10. The table above took its moments before the first change.
    const std::int64_t start = now;
    for (const auto& m : moments) {
        now = m.at;
        EXPECT_EQ(SeasonalGift::AnyToBeClaimed(), m.offered) << m.at - start;
    }
    EXPECT_TRUE(Announced()) << "a passed end keeps the gift announced";
}

TEST_F(SeasonalGiftTest, AClaimCreditsTheGiftsRecordsTheKeyAndAnnouncesNothing) {
    LaunchHome(0);
    // An earlier claim is on record, so the checks below can tell appending a key from overwriting
    // the list.
    Save().SetSeasonalGifts("winter");
    SeasonalGift::LoadJson(Gift("summer", ""));
    const int gems = Save().Gems();
    SeasonalGift::Claim();
    EXPECT_EQ(Save().Gems(), gems) << "no gifts: nothing credited";
    EXPECT_EQ(Save().SeasonalGifts(), "winter,summer");
    EXPECT_FALSE(Announced());
    // The first claim dropped the announced value, so this one finds no key to record. A repeated
    // claim must not add "summer" a second time.
    SeasonalGift::Claim();
    EXPECT_EQ(Save().SeasonalGifts(), "winter,summer") << "nothing announced: nothing recorded";
}

// A gift announced before the home screen opens there, is claimed by any button (the back
// key too), credited once and never offered again.
TEST_F(SeasonalGiftTest, AnAnnouncedGiftOpensAtHomeStartUpAndIsClaimedOnce) {
    LaunchHome(0, [] { SeasonalGift::LoadJson(Gift("summer", kGems)); });
    // No Show call is made here: the popup has to come from the home start-up alone. Waiting for
    // Idle makes sure that its opening has finished before labels are read and the back key is
    // pressed.
    ASSERT_TRUE(StepUntil([this] { return GiftPopup() && GiftPopup()->state == Popup::State::Idle; }, 600));
    EXPECT_TRUE(Shown(kPopup + "/Panel/OneGift"));
    EXPECT_FALSE(Shown(kPopup + "/Panel/TwoGift"));
    // The count is written with a thousands separator, so 1500 reads "1,500".
    EXPECT_EQ(engine.LabelText(kPopup + "/Panel/OneGift/Gems/Count"), "1,500");
    gametest::SaveScreenshot(engine, "popup_seasonal_gift_one");

    // Read before the first back press, because that press already starts the claim.
    const int gems = Save().Gems();
    engine.PressBack();
    engine.StepSeconds(0.3);
    engine.PressBack();  // while the gift is revealed: no second claim
    ClaimRewards();
    engine.StepSeconds(1);
    EXPECT_EQ(Front(), nullptr);
    // One credit of 1500. If the second back press had claimed again, the difference would be
    // 3000.
    EXPECT_EQ(Save().Gems(), gems + 1500);
    EXPECT_EQ(Save().SeasonalGifts(), "summer");
    // The whole list of events is compared, so a second credit would fail as an extra entry. The
    // source name must match letter for letter as it is spelt here.
    EXPECT_EQ(CurrencyEvents(), (std::vector<std::string>{"earn GEM REWARDSEOSONALGIFT 1500"}));
    // The same value arrives again, but its key is in the save by now, so loading it leaves
    // nothing to claim.
    SeasonalGift::LoadJson(Gift("summer", kGems));
    EXPECT_FALSE(SeasonalGift::AnyToBeClaimed()) << "the next fetch delivers it again: refused";
}

TEST_F(SeasonalGiftTest, TwoGiftsShowTheSecondLayoutAndThreeNeither) {
    LaunchHome(0);
    SeasonalGift::LoadJson(Gift("summer", kGemsAndTickets));
    // Opened directly, without the home start-up, since this test is about the layouts.
    ASSERT_TRUE(PopupSeasonalGift::Show(nullptr));
    ASSERT_TRUE(StepUntil([this] { return GiftPopup() && GiftPopup()->state == Popup::State::Idle; }, 120));
    EXPECT_FALSE(Shown(kPopup + "/Panel/OneGift"));
    EXPECT_TRUE(Shown(kPopup + "/Panel/TwoGift"));
    // Gems have a label of their own and the other gift goes to the Custom part. Its quantity is
    // in minutes for lives_infinite, so 120 is shown as "2h".
    EXPECT_EQ(engine.LabelText(kPopup + "/Panel/TwoGift/Gems/Count"), "50");
    EXPECT_EQ(engine.LabelText(kPopup + "/Panel/TwoGift/Custom/Quantity"), "2h");
    gametest::SaveScreenshot(engine, "popup_seasonal_gift_two");
    const int gems = Save().Gems();
    ASSERT_TRUE(engine.Tap(kPopup + "/Panel/Claim"));
    ClaimRewards();
    engine.StepSeconds(1);
    EXPECT_EQ(Save().Gems(), gems + 50);
    EXPECT_EQ(Front(), nullptr);

    // The claim above recorded "summer", so this value needs a key of its own or it would be
    // refused. Gems stand second in the list on purpose, between two gifts of other kinds.
    SeasonalGift::LoadJson(
        Gift("spring", R"("Gifts": [{"key": "lives", "quantity": 3}, {"key": "gems", "quantity": 70},
                                                      {"key": "lives_infinite", "quantity": 45}])"));
    // The fields are read straight after Show, without stepping the engine: the contents are
    // filled in before Show returns.
    auto* three = PopupSeasonalGift::Show(nullptr);
    ASSERT_TRUE(three);
    // With three gifts neither layout is switched on, yet the fields of the second are still
    // filled. Gems are found by kind wherever they stand (70), and the custom place takes lives,
    // 3, ahead of lives_infinite, which would have read "45m".
    EXPECT_FALSE(three->oneGift->ActiveSelf());
    EXPECT_FALSE(three->twoGift->ActiveSelf());
    EXPECT_EQ(three->gemsQuantity2->text, "70");
    EXPECT_EQ(three->customGift->quantity->text, "x3") << "the first gift that is not gems";
}

TEST_F(SeasonalGiftTest, AMissingTemplateOpensNothingAndTheGiftStaysAnnounced) {
    LaunchHome(0);
    // Loading accepts any template name. Whether a gift popup can be made from it is found out
    // when Show tries, which is why the value counts as announced here.
    SeasonalGift::LoadJson(R"({"Key": "summer", "Prefab": "PopupInfo"})");
    ASSERT_TRUE(Announced());
    EXPECT_EQ(PopupSeasonalGift::Show(nullptr), nullptr) << "a content template of another kind";
    SeasonalGift::LoadJson(R"({"Key": "summer", "Prefab": "PopupAutumnGift"})");
    EXPECT_EQ(PopupSeasonalGift::Show(nullptr), nullptr) << "no such template";
    // Two failed attempts to show the gift neither claimed it nor dropped it, so it can still be
    // offered.
    EXPECT_TRUE(SeasonalGift::AnyToBeClaimed());
}

}  // namespace
