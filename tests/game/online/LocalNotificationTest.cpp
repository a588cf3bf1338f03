/*
 * Checks that notifications scheduled through LocalNotification can still be cancelled by a later
 * run of the game. The service holds the scheduled notifications, and a JSON list of their ids
 * under one preferences key is the memory that outlives a run. The tests compare the two after
 * start-up, sending, cancelling, an unreadable list and a failing service.
 */
#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "engine/prefs/Preferences.h"
#include "game/online/LocalNotification.h"

class LocalNotificationTest : public GameTest {
protected:
    std::vector<int> ScheduledIds() {
        std::vector<int> ids;
        for (const auto& n : Kits().GetNotifications().Scheduled()) ids.push_back(n.id);
        return ids;
    }
    // Returns the raw text, so the tests pin the exact stored form as well as the ids.
    std::string StoredIds() { return engine::prefs::Shared().GetString("TAVO2_PREFS_NOTIFICATIONS"); }
};

TEST_F(LocalNotificationTest, StartUpCancelsWhatAnEarlierRunLeftScheduled) {
    auto& service = Kits().GetNotifications();
    // The notification is scheduled on the service directly, so the stored list written below is
    // the one thing that tells the game about it.
    service.RegisterChannel({"Marivane", "Marivane", "", 4});
    const int leftover = *service.Schedule("Marivane", {"t", "m", "", "", 3600});
    engine::prefs::Shared().SetString("TAVO2_PREFS_NOTIFICATIONS",
                                      nlohmann::json{{"items", {leftover}}}.dump());

    StartIn("1_Launch");
    EXPECT_TRUE(ScheduledIds().empty());
    // Cancelling leaves an empty list under the key instead of removing the key.
    EXPECT_EQ(StoredIds(), R"({"items":[]})");
}

TEST_F(LocalNotificationTest, SentNotificationsAreRememberedUntilCancelled) {
    LocalNotification::Send(600, "Tickets", "Your tickets are full");
    LocalNotification::Send(86400, "Come back", "The villa misses you");
    const auto ids = ScheduledIds();
    ASSERT_EQ(ids.size(), 2u);
    // Both sides are compared as text, so the ids must be stored in the order in which the service
    // lists them.
    EXPECT_EQ(StoredIds(), nlohmann::json({{"items", ids}}).dump());
    const auto first = Kits().GetNotifications().Scheduled().front();
    EXPECT_EQ(first.channelId, "Marivane");
    EXPECT_EQ(first.notification.title, "Tickets");
    EXPECT_EQ(first.notification.smallIcon, "notify_icon_small");
    EXPECT_EQ(first.notification.largeIcon, "notify_icon_big");
    // The first argument of Send is a delay in seconds, counted from the kits' clock.
    EXPECT_EQ(first.fireTime, kitsNow + 600);

    LocalNotification::CancelAllNotifications();
    EXPECT_TRUE(ScheduledIds().empty());
    EXPECT_EQ(StoredIds(), R"({"items":[]})");
}

TEST_F(LocalNotificationTest, UnreadableStoredListCountsAsEmpty) {
    // Text that does not parse must not stop Init: it still returns true and replaces the text
    // with an empty list.
    engine::prefs::Shared().SetString("TAVO2_PREFS_NOTIFICATIONS", "not json");
    EXPECT_TRUE(LocalNotification::Init());
    EXPECT_EQ(StoredIds(), R"({"items":[]})");
}

TEST_F(LocalNotificationTest, FailingServiceSchedulesNothingAndIsTriedAgainLater) {
    Kits().GetNotifications().SetFailing(true);
    EXPECT_FALSE(LocalNotification::Init());
    LocalNotification::Send(600, "Tickets", "full");
    EXPECT_FALSE(LocalNotification::Save());
    // While the service fails, Save writes nothing, not even an empty list.
    EXPECT_FALSE(engine::prefs::Shared().HasKey("TAVO2_PREFS_NOTIFICATIONS"));

    Kits().GetNotifications().SetFailing(false);
    // Init is not called again here, so Send itself has to recover once the service answers.
    LocalNotification::Send(600, "Tickets", "full");
    EXPECT_EQ(ScheduledIds().size(), 1u);
}
