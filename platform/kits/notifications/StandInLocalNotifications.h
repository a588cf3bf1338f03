#pragma once
// Stand-in local notifications: nothing pops up; the channels and the notifications still
// to come are kept in a JSON file in this install's device folder:
//   {"nextId":3,"channels":{"id":{"name":...,"description":...,"importance":4}},
//    "scheduled":[{"id":2,"channelId":"id","title":...,"text":...,"smallIcon":...,
//                  "largeIcon":...,"fireTime":1700086400}]}
// A notification whose time has come counts as shown and leaves the list.
#include <filesystem>

#include "kits/Clock.h"
#include "kits/internal/JsonFiles.h"
#include "kits/notifications/LocalNotifications.h"

namespace kits {

class StandInLocalNotifications final : public LocalNotifications {
public:
    StandInLocalNotifications(std::filesystem::path file, Clock clock);

    bool RegisterChannel(const NotificationChannel& channel) override;
    std::optional<int> Schedule(std::string_view channelId, const Notification& notification) override;
    void Cancel(int id) override;
    void CancelAll() override;
    std::vector<ScheduledNotification> Scheduled() const override;

    // Every operation fails: no channel, no schedule, no cancel.
    void SetFailing(bool failing) { this->failing = failing; }
    const std::filesystem::path& File() const { return file; }

private:
    void DropShown(detail::Json& next) const;
    // Writes the new state, and keeps it only when the write succeeded.
    bool Commit(detail::Json next);

    std::filesystem::path file;
    Clock clock;
    detail::Json state;
    bool failing = false;
};

}  // namespace kits
