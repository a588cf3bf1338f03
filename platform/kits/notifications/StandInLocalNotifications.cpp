/*
 * Keeps the channels, the scheduled notifications and the id counter in one JSON document, held in
 * memory and mirrored in a file. The constructor loads it and repairs its top-level shape, which
 * the other methods then rely on. Each change is made on a copy and passed to Commit, which writes
 * it before adopting it, so a failed write leaves the state as it was. Nothing runs on a timer:
 * due times are compared with the clock only when Schedule or Scheduled is called.
 */
#include "kits/notifications/StandInLocalNotifications.h"

#include <algorithm>

namespace kits {
using detail::Json;

namespace {

// Missing members take their defaults. The delay isn't stored, so it stays 0 here and fireTime
// alone tells when.
ScheduledNotification FromJson(const Json& entry) {
    ScheduledNotification scheduled;
    scheduled.id = entry.value("id", 0);
    scheduled.channelId = entry.value("channelId", "");
    scheduled.notification.title = entry.value("title", "");
    scheduled.notification.text = entry.value("text", "");
    scheduled.notification.smallIcon = entry.value("smallIcon", "");
    scheduled.notification.largeIcon = entry.value("largeIcon", "");
    scheduled.fireTime = entry.value("fireTime", std::int64_t{0});
    return scheduled;
}

}  // namespace

StandInLocalNotifications::StandInLocalNotifications(std::filesystem::path file, Clock clock)
    : file(std::move(file)), clock(std::move(clock)) {
    // The parameter has been moved from by now, so the member must be named through this.
    state = detail::ReadJsonFile(this->file).value_or(Json::object());
    if (!state.is_object()) state = Json::object();
    // Each member is repaired separately, so a bad counter doesn't cost the channels.
    if (!state.contains("nextId") || !state["nextId"].is_number_integer()) state["nextId"] = 1;
    if (!state.contains("channels") || !state["channels"].is_object()) state["channels"] = Json::object();
    if (!state.contains("scheduled") || !state["scheduled"].is_array()) state["scheduled"] = Json::array();
}

bool StandInLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    if (failing || channel.id.empty()) return false;
    Json next = state;
    // Registering an id again replaces its earlier entry.
    next["channels"][channel.id] = {
        {"name", channel.name}, {"description", channel.description}, {"importance", channel.importance}};
    return Commit(std::move(next));
}

std::optional<int> StandInLocalNotifications::Schedule(std::string_view channelId,
                                                       const Notification& notification) {
    if (failing || !state["channels"].contains(std::string(channelId))) return std::nullopt;
    Json next = state;
    DropShown(next);
    const int id = next["nextId"].get<int>();
    // The advanced counter is saved in the same write as the notification, so a later run
    // continues from it. If that write fails, the id was never handed out and may be used next
    // time.
    next["nextId"] = id + 1;
    // At clock 1000, a delay of 60 gives fireTime 1060. A delay of -5 gives 1000, which Scheduled
    // already counts as shown.
    next["scheduled"].push_back(
        {{"id", id},
         {"channelId", channelId},
         {"title", notification.title},
         {"text", notification.text},
         {"smallIcon", notification.smallIcon},
         {"largeIcon", notification.largeIcon},
         {"fireTime", clock() + std::max<std::int64_t>(0, notification.delaySeconds)}});
    if (!Commit(std::move(next))) return std::nullopt;
    return id;
}

void StandInLocalNotifications::Cancel(int id) {
    if (failing) return;
    Json next = state;
    auto& scheduled = next["scheduled"];
    // An unknown id leaves the list unchanged, though the file is still written.
    scheduled.erase(std::remove_if(scheduled.begin(), scheduled.end(),
                                   [id](const Json& entry) { return entry.value("id", 0) == id; }),
                    scheduled.end());
    Commit(std::move(next));
}

void StandInLocalNotifications::CancelAll() {
    if (failing) return;
    Json next = state;
    // The counter is kept, so new ids don't repeat cancelled ones.
    next["scheduled"] = Json::array();
    Commit(std::move(next));
}

std::vector<ScheduledNotification> StandInLocalNotifications::Scheduled() const {
    std::vector<ScheduledNotification> pending;
    const std::int64_t now = clock();
    for (const auto& entry : state.at("scheduled")) {
        auto scheduled = FromJson(entry);
        // Only filters: a due entry stays stored until the next successful Schedule. The strict
        // comparison matches DropShown, where an entry due exactly now is dropped.
        if (scheduled.fireTime > now) pending.push_back(std::move(scheduled));
    }
    return pending;
}

void StandInLocalNotifications::DropShown(Json& next) const {
    const std::int64_t now = clock();
    auto& scheduled = next["scheduled"];
    scheduled.erase(
        std::remove_if(scheduled.begin(), scheduled.end(),
                       [now](const Json& entry) { return entry.value("fireTime", std::int64_t{0}) <= now; }),
        scheduled.end());
}

bool StandInLocalNotifications::Commit(Json next) {
    if (!detail::WriteJsonFile(file, next)) return false;
    state = std::move(next);
    return true;
}

}  // namespace kits
