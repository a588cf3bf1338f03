#include "game/core/config/Config.h"

int Config::TicketsMaxAmount() {
    return 2;
}
