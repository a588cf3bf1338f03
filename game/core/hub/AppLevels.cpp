// App: the fixed grouping of a book's episodes in days (volumes) of 20.
#include "game/core/hub/App.h"

namespace {
constexpr int kLevelsPerDay = 20;
}

int App::GetDayFromGameLevel(int level) {
    return (level - 1) / kLevelsPerDay + 1;
}

int App::GetDayLevelFromGameLevel(int level) {
    return (level - 1) % kLevelsPerDay + 1;
}
