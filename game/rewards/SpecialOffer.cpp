/*
 * Looks a pack up by key in the offers table, giving null while no table exists.
 */
#include "game/rewards/SpecialOffer.h"

#include "engine/core/TestReset.h"

static engine::TestReset reset{[] { SpecialOffer::offers.reset(); }};

bool SpecialOffer::IsActive() {
    return false;
}

ShopConfig::ItemRef SpecialOffer::Find(std::string_view id) {
    return offers ? ShopConfig::FindIn(*offers, id) : nullptr;
}
