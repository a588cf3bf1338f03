#include "game/rewards/SpecialOffer.h"

#include "engine/core/TestReset.h"

static engine::TestReset reset{[] { SpecialOffer::offers.reset(); }};

ShopConfig::ItemRef SpecialOffer::Find(std::string_view id) {
    return offers ? ShopConfig::FindIn(*offers, id) : nullptr;
}
