#pragma once
// SeasonalGift: the gift of a season, claimed once from its own popup.
// FIXME: the gift configuration (remote key "seasonalGift") comes with seasonal gifts; until
// then there is none, so no gift waits.
class SeasonalGift {
public:
    SeasonalGift() = delete;

    // A gift of the current season waits to be claimed.
    static bool AnyToBeClaimed();
};
