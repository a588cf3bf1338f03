#pragma once
// PopupFTUE: the popup of one first-time-user tip.
// FIXME: the home screen's tips are missing; no tip is ever due (FTUE::CheckFTUE), so Show
// has nothing to show.
#include <functional>

class PopupFTUE {
public:
    static void Show(int step, std::function<void()> onClose);
};
