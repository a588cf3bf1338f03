#pragma once
// SpinWheel: the spin wheel's rules, read afresh each time from FirebaseManager::SpinnerJson,
// and the time of the next spin (the save's "spinnext": the local midnight after the last
// spin, as Unix seconds). One spin a day for players of MinLevel and above.
#include <cstdint>
#include <optional>
#include <vector>

#include "game/core/save/GameItem.h"
#include "game/rewards/store/Spinner.h"

class SpinWheel {
public:
    SpinWheel() = delete;

    static constexpr int MinLevel = 28;
    static constexpr int DefaultJackpotGems = 300;

    static std::optional<Spinner> Rules();
    // The day lists; none when the rules do not parse or have none.
    static std::optional<std::vector<std::vector<GameItem>>> GetPrizes();
    static int GetJackpotGems();  // the rules' jackpot, DefaultJackpotGems without prize lists
    // Stores the next local midnight as the next spin; saves when forceSave.
    static void SetSpinNextDay(bool forceSave);
    // Level reached, rules enabled with a day list, and the next spin time reached (an
    // empty or unreadable one counts as reached).
    static bool IsAvailable();

    // The first local midnight after `now` (Unix seconds), across clock changes.
    static std::int64_t NextLocalMidnight(std::int64_t now);
};
