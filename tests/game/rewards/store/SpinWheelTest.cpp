// The spin wheel: its rules (remote "spinner", else the built-in ones), the next spin time,
// the draw of a day's prize, and a spin from the home screen's button to the credit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "../HomeGiftsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Image.h"
#include "game/rewards/store/PopupSpinWheel.h"
#include "game/rewards/store/SpinWheel.h"
#include "game/rewards/store/SpinWheelButton.h"
#include "kits/backend/StandInRemoteConfig.h"
#include "support/Screenshot.h"

namespace {

using gametest::kFloatingButtons;

const std::string kButton = std::string(kFloatingButtons) + "/SpinWheelButton(Clone)";
const std::string kWheel = std::string(gametest::kPopups) + "PopupSpinWheel";

// The rules of `lists` day lists, list n holding the single prize gems_small n.
std::string Lists(int lists) {
    // The prize's quantity equals the number of its list, so the gems a spin gives tell which list
    // was used.
    std::string prizes;
    // A comma goes before each list except the first. Lists(2) joins one list holding quantity 1
    // and one holding quantity 2, while Lists(0) leaves the "prizes" array empty but still valid
    // JSON.
    for (int n = 1; n <= lists; ++n)
        prizes += (n > 1 ? "," : "") + std::string(R"([{"key": "gems_small", "quantity": )") +
                  std::to_string(n) + "}]";
    return R"({"enabled": true, "jackpot_gems": 500, "prizes": [)" + prizes + "]}";
}

// The device's time zone for one test.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        // The old value is copied before setenv, because the pointer from getenv may no longer
        // hold once the environment changes.
        if (const char* old = std::getenv("TZ")) saved = old;
        setenv("TZ", zone, 1);
        // The C library keeps the zone it last read. Calling tzset here makes the new TZ count for
        // the conversions that follow.
        tzset();
    }
    ~LocalZone() {
        // An empty copy stands for a TZ that was not set. The variable is then removed, because
        // setting it to an empty string would select UTC instead of the system's own zone.
        if (saved.empty())
            unsetenv("TZ");
        else
            setenv("TZ", saved.c_str(), 1);
        tzset();
    }

private:
    std::string saved;
};

class SpinWheelTest : public gametest::HomeGiftsTest {
protected:
    // The makers' console sets "spinner" and the game's remote values take it.
    void SetRemoteRules(const std::string& rules) {
        auto& config = Kits().GetBackend().GetRemoteConfig();
        ASSERT_TRUE(config.SetServerValue("spinner", rules));
        bool active = false;
        // Activate is called from within Fetch's callback, so it runs after the fetch has
        // answered. The flag is set in the inner callback, and waiting for the fetch alone would
        // let the old rules still be in use.
        config.Fetch(0, [&](kits::FetchStatus) { config.Activate([&](bool) { active = true; }); });
        ASSERT_TRUE(StepUntil([&] { return active; }, 60));
        // The game must now read exactly the text that was set. Without this check, rules that
        // never arrived would look like a wrong prize or a wrong availability later.
        ASSERT_EQ(FirebaseManager::SpinnerJson(), rules);
    }
    // The cast gives null when nothing is in front and also when another popup is, so waiting code
    // tests the pointer before reading the state.
    PopupSpinWheel* Wheel() { return dynamic_cast<PopupSpinWheel*>(Front()); }
    void OpenWheel() {
        ASSERT_TRUE(PopupSpinWheel::Show(nullptr));
        // Show returns a popup that may still be opening, so the helper waits for Idle before a
        // test presses anything.
        ASSERT_TRUE(StepUntil([this] { return Wheel() && Wheel()->state == Popup::State::Idle; }, 240));
    }
    // Spins with the back key, reveals and claims; answers the gems it gave.
    int SpinWithBackKey() {
        // The balance is read before the first press, so the answer is the gain of this one spin
        // and is 0 when the prize holds no gems.
        const int gems = Save().Gems();
        engine.PressBack();
        engine.StepSeconds(0.2);
        // If this press started another spin or closed the wheel, the gems, the spin day or the
        // claim that follows would no longer match a single spin.
        engine.PressBack();  // during the spin: nothing more
        ClaimRewards();
        engine.StepSeconds(1);
        return Save().Gems() - gems;
    }
    std::vector<std::size_t> draws;  // what the fixed draw answers, in turn
    void FixDraws(std::vector<std::size_t> answers) {
        draws = std::move(answers);
        // The replacement ignores the number of choices it is given, so each listed answer must be
        // a valid index for the draw it meets. Once the answers run out it gives 0, the first
        // entry, which is why single-prize lists need no answers.
        PopupSpinWheel::Draw = [this](std::size_t) {
            const std::size_t answer = draws.empty() ? 0 : draws.front();
            if (!draws.empty()) draws.erase(draws.begin());
            return answer;
        };
    }
};

TEST_F(SpinWheelTest, PrizesMapToTheirSpinAnimationsAndRewards) {
    // The index is the number in the state's name less one, so "shot3" goes with 2. "lives" and an
    // empty key share "shot1" and index 0 with "lives_infinite".
    const struct {
        const char* key;
        const char* state;
        std::size_t index;
        const char* credited;
        int quantity;
    } cases[] = {
        {"lives_infinite", "shot1", 0, "lives_infinite", 30},
        {"gems_small", "shot2", 1, "gems", 30},
        {"gems_medium", "shot3", 2, "gems", 30},
        {"boo_directional", "shot4", 3, "boo_directional", 30},
        {"boo_bomb", "shot5", 4, "boo_bomb", 30},
        {"boo_cbomb", "shot6", 5, "boo_cbomb", 30},
        {"gems_large", "shot7", 6, "gems", 30},
        {"jackpot", "shot8", 7, "gems", 300},
        {"lives", "shot1", 0, "lives", 30},
        {"", "shot1", 0, "", 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        GameItem prize;
        prize.key = c.key;
        prize.quantity = 30;
        EXPECT_EQ(PopupSpinWheel::PrizeToAnim(prize), c.state);
        EXPECT_EQ(PopupSpinWheel::PrizeToAnimIndex(prize), c.index);
        // The 300 is the jackpot's size and replaces the quantity for "jackpot" alone. The three
        // gem sizes become plain "gems" but keep their own 30, and the remaining keys pass through
        // unchanged.
        const GameItem reward = PopupSpinWheel::PrizeToReward(prize, 300);
        EXPECT_EQ(reward.key, c.credited);
        EXPECT_EQ(reward.quantity, c.quantity);
    }
}

TEST_F(SpinWheelTest, RulesDropEmptyDayListsAndTheBuiltInOnesHaveSevenDays) {
    // No remote value has been set in this test, so the text parsed here is the built-in one.
    const auto builtIn = Spinner::Parse(FirebaseManager::SpinnerJson());
    ASSERT_TRUE(builtIn && builtIn->prizes);
    EXPECT_TRUE(builtIn->enabled);
    EXPECT_EQ(builtIn->prizes->size(), 7u);
    EXPECT_EQ(builtIn->jackpot_gems, 300);

    // The null and the empty list are left out and the third list stays, so the size is 1 and the
    // day count follows the usable lists.
    const auto dropped = Spinner::Parse(R"({"prizes": [null, [], [{"key": "gems_small", "quantity": 5}]]})");
    ASSERT_TRUE(dropped && dropped->prizes);
    EXPECT_EQ(dropped->prizes->size(), 1u);
    // One value of the wrong type refuses the whole text: a numeric key deep inside a list fails
    // just as an array at the top does. This differs from null or empty day lists, which are
    // skipped.
    for (const char* unreadable : {"", "[]", R"({"prizes": [[{"key": 5}]]})", R"({"prizes": {}})"})
        EXPECT_FALSE(Spinner::Parse(unreadable)) << unreadable;
}

TEST_F(SpinWheelTest, TheNextSpinIsTheNextLocalMidnightAcrossAClockChange) {
    // The object has a name so that the zone lasts until the test ends. An unnamed temporary would
    // restore the old zone before the first case ran.
    const LocalZone zone("Europe/Paris");
    const struct {
        const char* what;
        std::int64_t now;
        std::int64_t next;
    } cases[] = {
        {"23:30 local", 1'700'000'000 - 1'700'000'000 % 86400 + 22 * 3600 + 1800,
         1'700'000'000 - 1'700'000'000 % 86400 + 23 * 3600},
        // 2024-03-30 23:30 CET: the next midnight is still CET (the change comes at 02:00).
        {"before spring forward", 1'711'837'800, 1'711'839'600},
        // 2024-03-31 12:00 CEST: the next midnight is CEST, 23 hours after the last one.
        {"on the short day", 1'711'879'200, 1'711'922'400},
        // 2024-10-27 12:00 CET, the long day: 25 hours from midnight to midnight.
        {"on the long day", 1'730'026'800, 1'730'070'000},
    };
    // Adding 86400 seconds to the last midnight would miss on both change days. On the short day,
    // 1711839600 + 86400 is one hour after the expected 1711922400, and on the long day the same
    // sum falls an hour before midnight.
    for (const auto& c : cases) EXPECT_EQ(SpinWheel::NextLocalMidnight(c.now), c.next) << c.what;
}

TEST_F(SpinWheelTest, AvailableFromLevel28WithEnabledRulesOnceTheNextSpinHasCome) {
    LaunchHome(28);
    EXPECT_TRUE(SpinWheel::IsAvailable()) << "never spun";
    // The limit is inclusive: a next spin equal to now is available, and one still ahead is not.
    // Text that is not a number counts as a spin that has already come, so a damaged save does not
    // lock the wheel.
    const struct {
        const char* what;
        int level;
        std::string next;
        bool available;
    } cases[] = {
        {"level 27", 27, "", false},
        {"tomorrow", 28, std::to_string(now + 3600), false},
        {"passed", 28, std::to_string(now - 1), true},
        {"now", 28, std::to_string(now), true},
        {"unreadable", 40, "soon", true},
    };
    // Each case sets both the level and the next spin, so none depends on what the one before it
    // left.
    for (const auto& c : cases) {
        Save().SetLevel(c.level);
        Save().SetSpinNext(c.next);
        EXPECT_EQ(SpinWheel::IsAvailable(), c.available) << c.what;
    }
    // The level is still 40 from the last case and the next spin is now cleared, so the refusals
    // below can come from the rules alone.
    Save().SetSpinNext("");
    SetRemoteRules(R"({"enabled": false, "prizes": [[{"key": "gems_small", "quantity": 5}]]})");
    EXPECT_FALSE(SpinWheel::IsAvailable()) << "disabled";
    SetRemoteRules(R"({"enabled": true, "prizes": [null, []]})");
    EXPECT_FALSE(SpinWheel::IsAvailable()) << "no day list left";
    EXPECT_EQ(PopupSpinWheel::Show(nullptr), nullptr) << "the wheel does not open on nothing";
    // These rules are readable but name no jackpot, which gives 0 and not the default. The default
    // applies below, where "prizes" itself is absent.
    EXPECT_EQ(SpinWheel::GetJackpotGems(), 0) << "the rules' own jackpot";
    SetRemoteRules(R"({"enabled": true})");
    EXPECT_EQ(SpinWheel::GetJackpotGems(), SpinWheel::DefaultJackpotGems) << "rules without prizes";
}

TEST_F(SpinWheelTest, DayListsFollowTheSpinDayAndWrapAfterTheLast) {
    LaunchHome(28);
    const struct {
        const char* what;
        int lists;
        int day;
        std::vector<std::size_t> draws;
        int gems;
        int nextDay;
    } cases[] = {
        {"day 3 of 7", 7, 3, {}, 3, 4},
        {"day 7 of 7", 7, 7, {}, 7, 1},
        {"day 7 of 5: a random list", 5, 7, {3}, 4, 1},
        {"a damaged day below 1: the first list", 7, -3, {}, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetRemoteRules(Lists(c.lists));
        Save().SetSpinDay(c.day);
        // Day 7 of 5 takes two draws. The first answer, 3, picks the fourth list, worth 4 gems;
        // the second finds no answer left and takes index 0, that list's single prize.
        FixDraws(c.draws);
        // The wheel opens again although the previous case has just spun. Show does not refuse
        // because of the next spin time, so the cases need not reset it.
        OpenWheel();
        EXPECT_EQ(SpinWithBackKey(), c.gems);
        // The day returns to 1 after the seventh, and also after a day beyond the lists. A day of
        // -3 is treated as day 1, so 2 follows.
        EXPECT_EQ(Save().SpinDay(), c.nextDay);
        EXPECT_EQ(Front(), nullptr) << "closed after the spin";
    }
}

TEST_F(SpinWheelTest, AJackpotGivesTheRulesGemsAndABlankGivesNothingButStillAdvances) {
    LaunchHome(28);
    SetRemoteRules(
        R"({"enabled": true, "jackpot_gems": 450, "prizes": [[{"key": "jackpot", "quantity": 1}, {"key": "boo_bomb", "quantity": 1}]]})");
    FixDraws({0});
    OpenWheel();
    EXPECT_EQ(SpinWithBackKey(), 450);
    Save().SetSpinDay(1);
    // Index 1 is the list's second prize, boo_bomb, which maps to "shot5" and adds no currency
    // event. The single event expected at the end is the jackpot's.
    FixDraws({1});
    OpenWheel();
    engine.PressBack();
    // Two frames are enough for the spinner to enter its state, which must be checked before
    // ClaimRewards finishes the spin.
    engine.StepFrames(2);
    EXPECT_TRUE(Wheel()->spinner->IsInState("shot5"));
    ClaimRewards();
    engine.StepSeconds(1);
    EXPECT_EQ(Save().SpinDay(), 1) << "one list: the day wraps to it";
    EXPECT_EQ(CurrencyEvents(), (std::vector<std::string>{"earn GEM REWARDSPINWHEEL 450"}));
}

// A returning player of level 28 who has not spun finds the button on the home screen; it
// opens the wheel, the spin credits its prize, moves the next spin to the next local
// midnight and the button goes.
TEST_F(SpinWheelTest, TheHomeButtonOpensTheWheelAndGoesAfterTheSpin) {
    LaunchHome(28);
    engine.StepSeconds(2);
    // This check uses the same path as the one for the button's absence at the end. Without it, a
    // mistyped path would make that later check pass for no reason.
    ASSERT_TRUE(engine::GameObject::Find(kButton)) << "a spin is available";
    gametest::SaveScreenshot(engine, "home_spin_wheel_button");

    FixDraws({1});  // day 1 of the built-in rules: its second prize, gems_medium 10
    ASSERT_TRUE(engine.Tap(kButton + "/Body/Disc"));
    ASSERT_TRUE(StepUntil([this] { return Wheel() && Wheel()->state == Popup::State::Idle; }, 240));
    engine.StepSeconds(1.5);  // the presenter's entrance brings the spin button in
    gametest::SaveScreenshot(engine, "spin_wheel_idle");
    const int gems = Save().Gems();
    ASSERT_TRUE(engine.Tap(kWheel + "/Panel/Spin"));
    engine.StepSeconds(1);
    EXPECT_TRUE(Wheel()->IsSpinning());
    // The draw's answer is a position in the day's list, not an animation index. Answer 1 picks
    // gems_medium, whose own animation is "shot3", index 2.
    EXPECT_TRUE(Wheel()->spinner->IsInState("shot3"));
    EXPECT_FALSE(Wheel()->spinBt->interactable);
    gametest::SaveScreenshot(engine, "spin_wheel_spinning");
    ClaimRewards();
    engine.StepSeconds(1);
    EXPECT_EQ(Save().Gems(), gems + 10);
    EXPECT_EQ(Save().SpinDay(), 2);
    // The expected time comes from the function the game has for it, so this shows that the spin
    // stores it. Its value is tested separately with fixed times.
    EXPECT_EQ(Save().SpinNext(), std::to_string(SpinWheel::NextLocalMidnight(now)));
    EXPECT_EQ(CurrencyEvents(), (std::vector<std::string>{"earn GEM REWARDSPINWHEEL 10"}));
    EXPECT_EQ(engine::GameObject::Find(kButton), nullptr) << "the button has gone";
    EXPECT_FALSE(SpinWheel::IsAvailable()) << "until tomorrow";
}

// The home screen of a player who cannot spin is exactly the one without the wheel.
TEST_F(SpinWheelTest, WithoutAnAvailableSpinTheHomeScreenIsExactlyAsWithoutTheWheel) {
    const auto homeScreen = [this](int level, const std::string& next) {
        LaunchHome(level, [&] { Save().SetSpinNext(next); });
        // Each run is stepped for the same time, so anything that moves on the screen is at the
        // same point in each picture.
        engine.StepSeconds(4);
        engine::draw::Image frame = engine.Snapshot();
        Relaunch();
        engine::web::InstallShared(
            std::make_unique<TimeServiceStandIn>(std::make_unique<gametest::RecordingWeb>(asked)));
        // The test counts in seconds and the clock answers in milliseconds. The value is read at
        // each call, so a later change of now is seen.
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
        return frame;
    };
    const engine::draw::Image levelZero = homeScreen(0, "");
    const engine::draw::Image tomorrow = homeScreen(28, std::to_string(SpinWheel::NextLocalMidnight(now)));
    const engine::draw::Image available = homeScreen(28, "");
    // Two empty pictures would compare equal, so the first must hold pixels before the comparison
    // means anything.
    ASSERT_GT(levelZero.rgba.size(), 0u);
    EXPECT_TRUE(levelZero.rgba == tomorrow.rgba) << "the next spin tomorrow: the same pixels as at level 0";
    // This picture shows that the comparison can fail: if the button never appeared at all, the
    // equality above would hold without proving anything.
    EXPECT_FALSE(levelZero.rgba == available.rgba) << "a spin available: the button shows";
}

}  // namespace
