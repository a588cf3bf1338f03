#include "game/online/Analytics.h"

void Analytics::Init() {}
