#pragma once
// PopupFTUE: the popup of one first-time-user tip. It comes with the home screen's tips;
// no tip is due before then (FTUE::CheckFTUE), so Show has nothing to show yet.
#include <functional>

class PopupFTUE {
public:
    static void Show(int step, std::function<void()> onClose);
};
