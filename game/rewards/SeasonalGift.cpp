#include "game/rewards/SeasonalGift.h"

bool SeasonalGift::AnyToBeClaimed() {
    return false;
}
