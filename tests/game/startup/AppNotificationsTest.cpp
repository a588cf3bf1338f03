// The notifications scheduled when the game goes to the background, and cancelled when it
// comes back; exiting schedules them as well.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "game/core/config/Config.h"
#include "game/core/hub/App.h"
#include "support/WalletFixture.h"

// Each test puts the save into a known state, sends the game to the background or back, and
// compares what the device service still holds. App::UpdateLocalNotifications takes true for
// leaving and false for returning; the pause and exit tests reach the same result through the
// engine and App::ExitGame. The expected list is ordered, with the tickets notification before the
// reminder. With full tickets the reminder stands alone.
class AppNotificationsTest : public gametest::WalletTest {
protected:
    // "title +delay" of every notification still to come.
    std::vector<std::string> Scheduled() {
        std::vector<std::string> all;
        for (const auto& n : Kits().GetNotifications().Scheduled())
            all.push_back(n.notification.title + " +" + std::to_string(n.fireTime - kitsNow));
        return all;
    }
    // One ticket short of the cap (2), the next one `seconds` away.
    void TicketsFullIn(std::int64_t seconds) {
        Save().SetTickets(1);
        // A ticket takes 120 minutes, or 7200 seconds. For 11 seconds left, the origin lies 7189
        // seconds in the past.
        Save().SetTicketsOriginTS(now - 120 * 60 + seconds);
        ASSERT_EQ(Save().SecondsToFullTickets(), seconds);
    }

    static constexpr const char* Reminder = "We miss you! +86400";
};

TEST_F(AppNotificationsTest, TheFullTicketsNotificationNeedsMoreThanTenSeconds) {
    const struct {
        std::int64_t seconds;
        std::vector<std::string> scheduled;
    } cases[] = {
        {0, {Reminder}},
        {10, {Reminder}},
        {11, {"Your tickets are full! +11", Reminder}},
        {5000, {"Your tickets are full! +5000", Reminder}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // No seconds left means the tickets are already at the cap of 2, so that count is set
        // directly.
        if (c.seconds == 0) {
            Save().SetTickets(2);
        } else {
            TicketsFullIn(c.seconds);
        }
        App::UpdateLocalNotifications(true);
        EXPECT_EQ(Scheduled(), c.scheduled);
        App::UpdateLocalNotifications(false);
        EXPECT_TRUE(Scheduled().empty()) << "coming back cancels them";
    }
}

TEST_F(AppNotificationsTest, TheReminderDelayIsASettingAndTheBodiesAreTranslated) {
    // The setting is in minutes: 30 becomes the 1800 seconds expected below, in place of the usual
    // 86400.
    Config::UpdateConfigRemote(R"({"Game": {"remainderNotificationMins": 30}})");
    TicketsFullIn(600);
    App::UpdateLocalNotifications(true);
    EXPECT_EQ(Scheduled(), (std::vector<std::string>{"Your tickets are full! +600", "We miss you! +1800"}));
    const auto all = Kits().GetNotifications().Scheduled();
    EXPECT_EQ(all[0].notification.text, App::T("notify_livesBody"));
    EXPECT_EQ(all[1].notification.text, App::T("notify_remainderBody"));
    EXPECT_EQ(all[1].notification.text.find('*'), std::string::npos);
}

TEST_F(AppNotificationsTest, WithNotificationsOffTheBackgroundCancelsInsteadOfScheduling) {
    TicketsFullIn(600);
    App::UpdateLocalNotifications(true);
    // Two notifications must be waiting first, or the empty list at the end would not show that
    // they were cancelled.
    ASSERT_EQ(Scheduled().size(), 2u);
    Save().SetNotifications(false);
    App::UpdateLocalNotifications(true);
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(AppNotificationsTest, TheCoreFollowsTheAppToTheBackgroundAndBack) {
    engine::Engine::SetApplicationPaused(true);
    EXPECT_EQ(Scheduled(), std::vector<std::string>{Reminder});
    engine::Engine::SetApplicationPaused(false);
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(AppNotificationsTest, AFailingDeviceServiceIsSwallowed) {
    TicketsFullIn(600);
    // Both the scheduling and the cancelling call meet the failure. An exception escaping from
    // either would fail the test.
    Kits().GetNotifications().SetFailing(true);
    App::UpdateLocalNotifications(true);
    App::UpdateLocalNotifications(false);
    Kits().GetNotifications().SetFailing(false);
    EXPECT_TRUE(Scheduled().empty());
}

TEST_F(AppNotificationsTest, ExitingSchedulesAsForTheBackgroundSavesAndQuits) {
    Save().GemsAdd(5, "test");
    // The save must have unsaved changes here, or finding it clean after the exit would prove
    // nothing.
    ASSERT_TRUE(Save().dirty);
    App::ExitGame();
    EXPECT_EQ(Scheduled(), std::vector<std::string>{Reminder});
    EXPECT_FALSE(Save().dirty);
    EXPECT_TRUE(engine::Engine::QuitRequested());
}
