#pragma once
// ABTests: the two A/B tests the remote configuration hands out, kept in the save game so
// that an assignment never changes once received: the season-5 wardrobe unlock (a flag
// that only ever turns on) and the narrative variants, a table
// { season (book id): { episode: variant } } in which a place's first variant stays.
// Every operation reads the save's assignments on first use. Process-wide; main thread only.
#include <string>
#include <string_view>

#include "game/core/config/JSONObjectMarivane.h"

class ABTests {
public:
    ABTests() = delete;

    static void Initialize();  // takes the save's assignments
    // Remote "zABS5UnlockAllCloset", {"enabled": true|false}; turning on saves the game.
    static void LoadTestS5UnlockAllCloset(std::string_view json);
    // Remote "zABNarrative"; merged without overwriting, then stored in the save (saved).
    static void LoadTestNarrative(std::string_view json);
    static bool AB_S5UnlockAllCloset();
    // The variant of a place in lower case without trailing blanks; "" when there is none.
    static std::string AB_Narrative(int season, int episode);
    static void CleanInstance();

private:
    static void InitializeOnce();

    static inline bool _initialized = false;
    static inline bool _s5UnlockAllCloset = false;
    static inline JSONObjectMarivane _narrative;
};
