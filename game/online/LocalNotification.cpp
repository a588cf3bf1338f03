#include "game/online/LocalNotification.h"

bool LocalNotification::Init() {
    return false;
}
