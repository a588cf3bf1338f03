#pragma once
// DailyPrizes: the daily-prize calendar, stored enciphered in "Data/dailyPrizes.dat". Start-up
// adds it to the core object; nothing runs when it is added.
// FIXME: the daily-prize screen is missing; only the debug tools touch the calendar.
#include <string_view>

#include "engine/core/Component.h"

class DailyPrizes : public engine::Component {
public:
    static constexpr std::string_view FileName = "dailyPrizes.dat";

    // Makes the next prize due at once: the stored calendar's last claim goes back to 0.
    // Nothing when no calendar is stored or it cannot be read.
    void DebugReset();
};
