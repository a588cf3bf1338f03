#pragma once
// AspectRatio: the screen classes that layouts are chosen by, from the screen's width
// divided by its height (portrait screens, so narrower screens have smaller ratios).
// Templates name them ("aspectRatio": "fullHD_916") or give their number.
#include "engine/device/Screen.h"

enum class AspectRatio : int {
    none = 0,          // a screen of no class (square, landscape)
    iPad_34 = 1,       // up to 60/79: 3:4 tablets
    fullHD_916 = 2,    // up to 9:16 phones
    Amazon_58 = 3,     // up to 5:8: 16:10 tablets
    SuperWide_12 = 4,  // 1:2 and narrower: tall phones
};

// The class of a screen of this size; none for a screen without a positive size.
AspectRatio AspectRatioOf(engine::device::ScreenSize screen);
