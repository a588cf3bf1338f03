#pragma once
// LocalNotification: the game's one channel of local notifications ("Marivane"). It
// remembers the ids it scheduled in the preference "TAVO2_PREFS_NOTIFICATIONS" as
// {"items": [id, ...]}, so that a later run can cancel what an earlier one left behind;
// initialising cancels them. Every failure is swallowed: the game goes on without
// notifications, and the next call tries to initialise again.
#include <cstdint>
#include <string>

class LocalNotification {
public:
    static bool Init();  // once per run; whether the service is ready
    static void Send(std::int64_t delaySeconds, const std::string& title, const std::string& message);
    static void CancelAllNotifications();
    static bool Save();  // writes the id list; false when not ready
};
