#include "game/core/time/NetworkTime.h"

void NetworkTime::Reset() {}
