#pragma once
// DailyPrizes: the daily-prize calendar. Start-up adds it to the core object; nothing
// runs when it is added.
#include "engine/core/Component.h"

class DailyPrizes : public engine::Component {};
