#include "game/home/FTUE.h"

bool FTUE::CheckFTUE(int) {
    return false;
}
