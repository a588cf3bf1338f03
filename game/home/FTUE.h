#pragma once
// FTUE: the first-time-user tips of the home screen and the episodes, one numbered step
// after another. The tips themselves come with the home screen; until then there are none,
// so no step is ever due.
class FTUE {
public:
    // Whether the tip of this step is the next one to show.
    static bool CheckFTUE(int step);
};
