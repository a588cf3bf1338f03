#pragma once
// The device's local notifications: the game registers its channel, schedules
// notifications some seconds ahead on it and cancels them. Ids are the device's, unique
// across runs, so a later run can cancel what an earlier one scheduled.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;  // 0 (none) to 4 (high)
};

struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::int64_t delaySeconds = 0;  // from now; a negative delay is taken as 0
};

struct ScheduledNotification {
    int id = 0;
    std::string channelId;
    Notification notification;
    std::int64_t fireTime = 0;  // epoch seconds
};

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual bool RegisterChannel(const NotificationChannel& channel) = 0;
    // The new notification's id; nothing when the channel is not registered or the device refuses.
    virtual std::optional<int> Schedule(std::string_view channelId, const Notification& notification) = 0;
    virtual void Cancel(int id) = 0;
    virtual void CancelAll() = 0;
    // The notifications still to come, in the order they were scheduled.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
};

}  // namespace kits
