// The application services of the hub that the core object calls.
#include "game/core/App.h"

// FIXME: schedule the full-tickets notification and the reminder when going to the
// background, and cancel them on return, once the wallet and its settings exist.
void App::UpdateLocalNotifications(bool) {}
