#pragma once
// FTUE: the four numbered first-time tips, each shown once and strictly in order. The
// counter of tips already closed lives in the preference "FTUEPlayerPrefs" and in memory;
// tip n is due when n is the counter + 1. Tip 1 comes from character creation, tip 2 from
// the wardrobe, any tip from the episode command "FTUE". Static, main thread only.
#include <string_view>

class FTUE {
public:
    FTUE() = delete;

    enum class FTUESteps { FTUE_Step_01 = 0, FTUE_Step_02 = 1, FTUE_Step_03 = 2, FTUE_Step_04 = 3 };
    static constexpr int kStepCount = 4;
    static constexpr std::string_view FTUEPPrefs = "FTUEPlayerPrefs";

    static inline int currentStep = 0;  // tips already shown, 0 to 4

    // Reloads the counter from the preference when it is stored; true when the tip is the
    // next one due.
    static bool CheckFTUE(int step);
    // Tip `step` was closed: the counter becomes it, and is stored, when it is above the
    // counter, so that closing one tip twice counts once.
    static void AddStep(int step);
    static void ClearSteps();  // counter 0 in memory only; the next check reloads it
};
