/*
 * Schedules device notifications on one channel and keeps their ids both in memory and in the
 * preferences. Send and CancelAllNotifications go through Init first, which loads the stored ids,
 * registers the channel and clears what an earlier run left. Each change to the id list is
 * followed by Save, so the preference matches memory.
 */
#include "game/online/LocalNotification.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/TestReset.h"
#include "engine/files/JsonText.h"
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "kits/Kits.h"

namespace {

constexpr const char* kStoredIdsKey = "TAVO2_PREFS_NOTIFICATIONS";
constexpr const char* kChannelId = "Marivane";

bool isInitialized = false;
std::vector<int> storedNotifications;

engine::TestReset resetLocalNotification{[] {
    isInitialized = false;
    storedNotifications.clear();
}};

// Reads leniently: a missing key, unparsable text or a wrong shape gives an empty list, and
// entries that are not integers are skipped, so {"items": [3, "x", 7]} yields 3 and 7.
std::vector<int> ReadStoredIds() {
    std::vector<int> ids;
    if (!engine::prefs::Shared().HasKey(kStoredIdsKey)) return ids;
    const auto json = engine::ParseJson<nlohmann::json>(engine::prefs::Shared().GetString(kStoredIdsKey),
                                                        engine::PlayerFileDepth)
                          .value_or(nullptr);
    if (!json.is_object() || !json.contains("items") || !json["items"].is_array()) return ids;
    for (const auto& id : json["items"]) {
        if (id.is_number_integer()) ids.push_back(id.get<int>());
    }
    return ids;
}

}  // namespace

bool LocalNotification::Init() {
    if (isInitialized) return true;
    storedNotifications = ReadStoredIds();
    const bool registered = kits::Current().GetNotifications().RegisterChannel(
        {kChannelId, "Marivane", "Marivane Notifications", 4});
    if (!registered) {
        engine::log::Debug("local notifications: the channel could not be registered");
        return false;
    }
    // Must be set before the cancel below, which calls Init again: with the flag still false the
    // two would recurse without end, and Save would refuse to write.
    isInitialized = true;
    CancelAllNotifications();
    return true;
}

void LocalNotification::Send(std::int64_t delaySeconds, const std::string& title,
                             const std::string& message) {
    if (!Init()) return;
    const auto id = kits::Current().GetNotifications().Schedule(
        kChannelId, {title, message, "notify_icon_small", "notify_icon_big", delaySeconds});
    // Without an id there is nothing to cancel later, so the list stays as it was.
    if (!id) return;
    storedNotifications.push_back(*id);
    Save();
}

void LocalNotification::CancelAllNotifications() {
    if (!Init()) return;
    auto& service = kits::Current().GetNotifications();
    service.CancelAll();
    for (int id : storedNotifications) service.Cancel(id);
    storedNotifications.clear();
    Save();
}

bool LocalNotification::Save() {
    if (!isInitialized) return false;
    auto& prefs = engine::prefs::Shared();
    prefs.SetString(kStoredIdsKey, nlohmann::json{{"items", storedNotifications}}.dump());
    prefs.Save();
    return true;
}
