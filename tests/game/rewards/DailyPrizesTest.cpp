// The daily-prize calendar on a fake server clock: when a prize is due, what a claim
// credits and how the calendar advances and starts over, the remote value, the stored
// file, and the calendar popup tried through the test driver (with the back key during
// the reveal, and with a day that cannot pay).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/settings/Settings.h"
#include "game/core/time/ServerTime.h"
#include "game/home/RunnerLibrary.h"
#include "game/rewards/DailyPrizes.h"
#include "game/rewards/PopupDailyPrize.h"
#include "game/rewards/RewardClaim.h"
#include "support/Screenshot.h"
#include "support/WalletFixture.h"

namespace {

// Runs the daily-prize service and its popup against clocks that the tests set by hand. A test
// stores a calendar or places one in memory, moves the clocks with SetNow, claims through the
// service or the popup, and compares the balance, the claim count and the file. The service works
// on the calendar in data and loads the enciphered file when data is empty, so resetting data
// forces a fresh read. Remote days lie over the stored ones without replacing the file's calendar.
constexpr std::int64_t kDay = 86400;
// A whole multiple of kDay (19676 days), so adding whole days lands on a UTC midnight again.
constexpr std::int64_t kMidnight = 1'700'006'400;  // 2023-11-15 00:00 UTC
constexpr const char* kPopup = "PopupsUI/Canvas/PopupManager/PopupDailyPrize";

using Day = DailyPrizes::Day;

class DailyPrizesTest : public gametest::WalletTest {
protected:
    void SetUp() override {
        // The device clock is set before the base start-up, so the game already launches at 01:00
        // of the creation day.
        now = kMidnight + 3600;
        WalletTest::SetUp();
        StartHome();
        engine.StepFrame();
        ASSERT_TRUE(RunnerLibrary::GetInstance());
        // SetNow needs a live ServerTime, so the server clock can be set only after the home
        // screen has started.
        SetNow(kMidnight + 3600);
    }

    // The device clock and the server's, which does not move between fetches: both set here.
    void SetNow(std::int64_t seconds, std::int64_t serverSeconds) {
        now = seconds;
        ServerTime* server = ServerTime::instance.Get();
        ASSERT_NE(server, nullptr);
        // Marks the server time as fetched at this very device second, so no device time has
        // passed since the fetch.
        server->lastFetch = seconds;
        server->serverTime = serverSeconds;
        // Both fields hold the same instant, one in seconds and one in milliseconds, and must be
        // changed together.
        server->serverTimeMS = serverSeconds * 1000;
    }
    void SetNow(std::int64_t seconds) { SetNow(seconds, seconds); }

    DailyPrizes& Prizes() { return *App::DailyPrizes(); }

    // A stored calendar of `count` days, day i paying i + 1 gems, created on kMidnight.
    void StoreCalendar(int count, int daysClaimed = 0, std::int64_t lastClaim = kMidnight) {
        DailyPrizes::Data calendar;
        calendar.creationTS = kMidnight;
        calendar.lastClaimTS = lastClaim;
        calendar.daysClaimed = daysClaimed;
        calendar.days.emplace();
        for (int i = 0; i < count; ++i) calendar.days->push_back({GameItem(GameItemType::gems, i + 1)});
        Prizes().data = calendar;
        Prizes().Save();
        // Drops the copy in memory after saving, so the next use of the service reads the calendar
        // back from the file.
        Prizes().data.reset();
    }

    // Reads the file without going through the service, so it shows what was really written. A
    // file that is missing, cannot be deciphered or does not parse gives nullopt; a value
    // therefore proves all three steps worked.
    static std::optional<DailyPrizes::Data> Stored() {
        const auto file = LocalFiles::Read(DailyPrizes::FileName);
        if (file.status != engine::files::ReadStatus::Read) return std::nullopt;
        const auto plain = Encrypter::DecryptRijndael(file.bytes, Settings::Current().savePassPhrase);
        if (!plain) return std::nullopt;
        auto calendar = records::ReadText<DailyPrizes::Data>(*plain);
        if (!calendar) return std::nullopt;
        return calendar.value();
    }

    // Claims the due day straight through the service; the overlay's time-out ends it.
    void ClaimNow() {
        ASSERT_TRUE(Prizes().CanBeClaimed());
        Prizes().Claim(nullptr);
        ASSERT_TRUE(RewardClaim::Find());
        // Long enough for the overlay to time out and pay by itself, so no tap is needed and the
        // claim has ended afterwards.
        engine.StepSeconds(3);
        ASSERT_FALSE(Prizes().IsClaiming());
    }

    // Takes the first prize of each day only, and 0 for a day without prizes, so a calendar can be
    // compared as one row of numbers.
    static std::vector<int> Quantities(const std::vector<Day>& days) {
        std::vector<int> quantities;
        for (const Day& day : days) quantities.push_back(day.empty() ? 0 : day.front().quantity);
        return quantities;
    }
};

TEST_F(DailyPrizesTest, ANewCalendarIsStoredAtOnceAndPaysFromOneSecondAfterTheNextMidnight) {
    EXPECT_FALSE(Prizes().CanBeClaimed()) << "never on the creation day";
    const auto stored = Stored();
    ASSERT_TRUE(stored);
    // The calendar was made at 01:00, yet both times are stored as the midnight that began the
    // day.
    EXPECT_EQ(stored->creationTS, kMidnight);
    EXPECT_EQ(stored->lastClaimTS, kMidnight);
    EXPECT_EQ(stored->daysClaimed, 0);
    ASSERT_TRUE(stored->days);
    EXPECT_EQ(stored->days->size(), 7u) << "the built-in calendar";

    SetNow(kMidnight + kDay - 1);
    EXPECT_FALSE(Prizes().CanBeClaimed());
    SetNow(kMidnight + kDay);
    EXPECT_FALSE(Prizes().CanBeClaimed()) << "midnight itself";
    // More than 86400 seconds must have passed since lastClaimTS: exactly 86400 is not enough,
    // 86401 is.
    SetNow(kMidnight + kDay + 1);
    EXPECT_TRUE(Prizes().CanBeClaimed());
}

TEST_F(DailyPrizesTest, TheDueTestReadsTheServerClock) {
    StoreCalendar(7);
    SetNow(kMidnight + 2 * kDay, kMidnight + 3600);  // the device clock moved on, the server did not
    EXPECT_FALSE(Prizes().CanBeClaimed());
    // The reverse case: the device is still on the creation day while the server is five seconds
    // past the next midnight.
    SetNow(kMidnight + 3600, kMidnight + kDay + 5);
    EXPECT_TRUE(Prizes().CanBeClaimed());
}

TEST_F(DailyPrizesTest, AClaimAtOneMinuteToMidnightMakesTheNextDue61SecondsLater) {
    StoreCalendar(7);
    const std::int64_t lateEvening = kMidnight + 2 * kDay - 60;  // 23:59 UTC of the next day
    SetNow(lateEvening);
    const int gems = Save().Gems();
    ClaimNow();
    EXPECT_EQ(Save().Gems(), gems + 1);
    const auto events = CurrencyEvents();
    EXPECT_NE(std::find(events.begin(), events.end(), "earn GEM REWARDNEWDAY 1"), events.end());
    ASSERT_TRUE(Stored());
    // The claim at 23:59 is stored as the midnight that began its day, kMidnight + kDay. One day
    // after that is lateEvening + 60, which is not yet due, and the following second is.
    EXPECT_EQ(Stored()->lastClaimTS, kMidnight + kDay);
    EXPECT_EQ(Stored()->daysClaimed, 1);
    EXPECT_FALSE(Save().dirty) << "the game was saved";

    SetNow(lateEvening + 60);
    EXPECT_FALSE(Prizes().CanBeClaimed());
    SetNow(lateEvening + 61);
    EXPECT_TRUE(Prizes().CanBeClaimed());
}

// The index starts over after seven claims or the calendar's length, whichever is smaller. Ten
// days pay 1 to 7 and then 1 again; five days pay 1 to 5 and then 1.
TEST_F(DailyPrizesTest, TheIndexStartsOverAfterTheSeventhClaimOrTheCalendarsLastDay) {
    struct Case {
        int length;
        int claimsBeforeWrap;
    };
    for (const Case c : {Case{10, 7}, Case{5, 5}, Case{7, 7}}) {
        StoreCalendar(c.length);
        std::int64_t day = kMidnight;
        std::vector<int> paid;
        // Claims once more than a full round, so the last payment shows which day follows the
        // wrap.
        for (int claim = 0; claim < c.claimsBeforeWrap + 1; ++claim) {
            day += kDay;
            // One hour past each following midnight, so every claim in the loop is due.
            SetNow(day + 3600);
            const int gems = Save().Gems();
            ClaimNow();
            paid.push_back(Save().Gems() - gems);
        }
        std::vector<int> expected;
        for (int i = 0; i < c.claimsBeforeWrap; ++i) expected.push_back(i + 1);
        expected.push_back(1);
        EXPECT_EQ(paid, expected) << c.length << " days";
        // The extra claim is the first of the new round, so the count is 1 and not the total
        // number of claims.
        EXPECT_EQ(Prizes().DaysClaimed(), 1) << c.length << " days";
    }
}

TEST_F(DailyPrizesTest, InvalidStoredPrizesAreDroppedWhenTheirDayIsClaimed) {
    DailyPrizes::Data calendar;
    calendar.creationTS = calendar.lastClaimTS = kMidnight;
    GameItem unknown;
    unknown.key = "sparkles";
    unknown.quantity = 4;
    // One day mixes an unknown key, a quantity of zero and a valid prize. The claim must still go
    // through and pay the two lives, which are credited as tickets.
    calendar.days =
        std::vector<Day>{{unknown, GameItem(GameItemType::gems, 0), GameItem(GameItemType::lives, 2)}};
    // Placed in memory without saving, so the claim works on exactly these prizes.
    Prizes().data = calendar;
    SetNow(kMidnight + kDay + 10);
    const int tickets = Save().Tickets();
    ClaimNow();
    EXPECT_EQ(Save().Tickets(), tickets + 2);
}

// Prizes that cannot pay are removed first, then days left empty, and only then are the remaining
// days laid over the stored ones by position.
TEST_F(DailyPrizesTest, RemoteDaysReplaceTheFirstDaysAndDropWhatCannotPay) {
    StoreCalendar(7);
    Prizes().LoadRemote(R"({"enabled": true, "days": [[{"key": "gems", "quantity": 70}],
        null, [{"key": "gems", "quantity": 0}, {"key": "nothing", "quantity": 3}],
        [{"key": "lives", "quantity": 1}, {"key": "gems", "quantity": 0}], [{"key": "gems", "quantity": 90}]]})");
    // Null and emptied days are dropped, so three remote days remain.
    EXPECT_EQ(Quantities(Prizes().Prizes()), (std::vector<int>{70, 1, 90, 4, 5, 6, 7}));
    EXPECT_EQ(Prizes().Prizes()[1].size(), 1u) << "the gems of quantity 0 went";

    // Nine entries, of which the seven empty ones are dropped. The last entry thus moves up to the
    // second day, and days three to seven keep their stored prizes.
    Prizes().LoadRemote(
        R"({"days": [[{"key": "gems", "quantity": 1}], [], [], [], [], [], [], [], [{"key": "gems", "quantity": 9}]]})");
    EXPECT_EQ(Prizes().Prizes().size(), 7u) << "remote days beyond the calendar are not used";
    EXPECT_EQ(Quantities(Prizes().Prizes()), (std::vector<int>{1, 9, 3, 4, 5, 6, 7}));

    SetNow(kMidnight + kDay + 10);
    const int gems = Save().Gems();
    ClaimNow();
    EXPECT_EQ(Save().Gems(), gems + 1) << "the remote day is paid";
}

TEST_F(DailyPrizesTest, TheRemoteValueSwitchesTheFeatureOffAndOnAndKeepsTheStoredPrizesWithoutDays) {
    StoreCalendar(7);
    SetNow(kMidnight + kDay + 10);
    ASSERT_TRUE(Prizes().CanBeClaimed());

    Prizes().LoadRemote(R"({"enabled": false, "days": [[{"key": "gems", "quantity": 70}]]})");
    EXPECT_FALSE(Prizes().CanBeClaimed()) << "off";
    // Sent while the feature is off, so a value that reset the state would show up as a prize that
    // can be claimed again.
    Prizes().LoadRemote("not json");
    EXPECT_FALSE(Prizes().CanBeClaimed()) << "an unreadable value changes nothing";
    Prizes().LoadRemote(R"({"enabled": "yes"})");
    EXPECT_FALSE(Prizes().CanBeClaimed()) << "nor does a value of the wrong kind";

    Prizes().LoadRemote(R"({"enabled": true, "days": [[{"key": "lives", "quantity": 3}]]})");
    EXPECT_TRUE(Prizes().CanBeClaimed()) << "back on, with those days";
    EXPECT_EQ(Prizes().Prizes()[0].front().key, "lives");

    for (const char* withoutDays :
         {R"({"enabled": true, "days": []})",
          R"({"enabled": true, "days": [[{"key": "gems", "quantity": 0}], null]})", R"({"enabled": true})"}) {
        // Loads usable remote days first in every round, so that the next value has something to
        // clear. An empty list, a list where nothing can pay and a missing list all bring back the
        // stored 1 to 7.
        Prizes().LoadRemote(R"({"enabled": true, "days": [[{"key": "lives", "quantity": 3}]]})");
        Prizes().LoadRemote(withoutDays);
        EXPECT_FALSE(Prizes().dataRemote) << withoutDays;
        EXPECT_TRUE(Prizes().CanBeClaimed()) << withoutDays;
        EXPECT_EQ(Quantities(Prizes().Prizes()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7})) << withoutDays;
    }
}

TEST_F(DailyPrizesTest, AFileThatCannotBeReadIsSetAsideForANewCalendar) {
    for (const char* stored : {"not enciphered", ""}) {
        ASSERT_TRUE(App::SaveText(DailyPrizes::FileName, LocalFiles::DataFolder, stored));
        Prizes().data.reset();
        // This first use after the reset is what loads the file, finds it unreadable and stores a
        // new calendar, so it has to come before the file is looked at.
        EXPECT_EQ(Prizes().DaysClaimed(), 0) << stored;
        ASSERT_TRUE(Stored()) << stored;
        EXPECT_EQ(Stored()->days->size(), 7u) << stored;
    }
}

TEST_F(DailyPrizesTest, TheDebugResetMakesAPrizeDueAtOnceAlsoWithoutACalendar) {
    LocalFiles::Write(DailyPrizes::FileName, "damaged");
    Prizes().data.reset();
    Prizes().DebugReset();
    ASSERT_TRUE(Stored());
    // A last claim at 0 lies far more than a day back, so a prize is due although the clock still
    // stands on the creation day, when a new calendar does not pay.
    EXPECT_EQ(Stored()->lastClaimTS, 0);
    EXPECT_TRUE(Prizes().CanBeClaimed());
}

TEST_F(DailyPrizesTest, ThePopupShowsEveryDayAndClaimsOnceEvenWithTheBackKeyDuringTheReveal) {
    // Two days are claimed, the last at the midnight of the third calendar date. The clock goes
    // one day and ten seconds further, so day 3 is due and pays 3 gems.
    StoreCalendar(7, 2, kMidnight + 2 * kDay);
    SetNow(kMidnight + 3 * kDay + 10);
    int hidden = 0;
    ASSERT_TRUE(PopupDailyPrize::Show([&] { ++hidden; }));
    engine.StepSeconds(1);
    for (int i = 1; i <= 7; ++i) {
        const std::string day =
            std::string(kPopup) + "/Panel/Days/Day" + std::to_string(i) + "/Template(Clone)";
        EXPECT_EQ(engine.LabelText(day + "/Title"), "Day " + std::to_string(i));
        // The marks are found only where they are shown: days 1 and 2 as claimed, day 3 as
        // selected, and the rest with neither.
        EXPECT_EQ(engine::GameObject::Find(day + "/Claimed") != nullptr, i <= 2) << i;
        EXPECT_EQ(engine::GameObject::Find(day + "/Selected") != nullptr, i == 3) << i;
    }
    gametest::SaveScreenshot(engine, "daily_prizes_calendar");

    const int gems = Save().Gems();
    ASSERT_TRUE(engine.Tap(std::string(kPopup) + "/Panel/Collect"));
    // Shorter than the overlay's time-out, so the reveal is still running when the back key is
    // pressed.
    engine.StepSeconds(0.3);
    ASSERT_TRUE(RewardClaim::Find());
    gametest::SaveScreenshot(engine, "daily_prizes_claim");
    engine.PressBack();  // the popup is Idle below the overlay: it gets "close"
    engine.StepFrame();
    engine.PressBack();
    engine.StepSeconds(3);  // the 0.75 s time-out claims by itself
    EXPECT_EQ(Save().Gems(), gems + 3) << "paid once";
    EXPECT_EQ(Prizes().DaysClaimed(), 3);
    // The back presses and the end of the claim all lead to closing, yet the callback may run only
    // once.
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(engine::GameObject::Find(kPopup)) << "closed";
}

TEST_F(DailyPrizesTest, ThePopupClosesWhenNothingIsDueOrTheDueDayCannotPay) {
    struct Case {
        const char* what;
        int daysClaimed;
        std::int64_t lastClaim;
        bool badDay;
    };
    // The first case was claimed at the same midnight the clock is set to, so only ten seconds
    // have passed. The other two are due by time, but index 9 lies outside seven days and the bad
    // day holds a quantity of zero.
    for (const Case c : {Case{"nothing due", 0, kMidnight + 3 * kDay, false},
                         Case{"an index outside the calendar", 9, kMidnight, false},
                         Case{"a day without a valid prize", 0, kMidnight, true}}) {
        StoreCalendar(7, c.daysClaimed, c.lastClaim);
        if (c.badDay) {
            // StoreCalendar leaves data empty, so it must be loaded before its days can be changed
            // in memory.
            Prizes().Load();
            (*Prizes().data->days)[0] = {GameItem(GameItemType::gems, 0)};
        }
        SetNow(kMidnight + 3 * kDay + 10);
        int hidden = 0;
        ASSERT_TRUE(PopupDailyPrize::Show([&] { ++hidden; })) << c.what;
        engine.StepSeconds(1);
        const int gems = Save().Gems();
        // Pressed after the popup had time to close by itself; it must neither run the callback
        // again nor start a claim.
        engine.PressBack();
        engine.StepSeconds(2);
        EXPECT_EQ(hidden, 1) << c.what;
        EXPECT_FALSE(engine::GameObject::Find(kPopup)) << c.what;
        EXPECT_FALSE(RewardClaim::Find()) << c.what;
        EXPECT_EQ(Save().Gems(), gems) << c.what;
    }
}

}  // namespace
