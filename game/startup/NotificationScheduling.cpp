// The local notifications scheduled while the game is in the background.
#include "game/core/config/Config.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/online/LocalNotification.h"
#include "game/startup/Wiring.h"

namespace {

// Nearer than this, the tickets are full before the player could come back for them.
constexpr std::int64_t kFullTicketsMinimumSeconds = 10;

}  // namespace

void NotificationScheduling::Update(bool paused) {
    // LocalNotification swallows every failure of the device's service.
    ::Game* game = App::Game();
    if (!paused || !game || !game->Notifications()) {
        LocalNotification::CancelAllNotifications();
        return;
    }
    if (const std::int64_t seconds = game->SecondsToFullTickets(); seconds > kFullTicketsMinimumSeconds)
        LocalNotification::Send(seconds, App::T("notify_lives"), App::T("notify_livesBody"));
    const std::int64_t reminderSeconds = std::int64_t{Config::GetRemainderNotificationMins()} * 60;
    LocalNotification::Send(reminderSeconds, App::T("notify_remainder"), App::T("notify_remainderBody"));
}
