#pragma once
// SpecialOffer: the packs sold for a limited time through their own button and popup,
// a table in the store catalogue's form. Static, process-wide, main thread only.
// FIXME: nothing loads the offers: the table stays empty and only the crediting path asks it.
#include <optional>
#include <string_view>

#include "game/rewards/ShopConfig.h"

class SpecialOffer {
public:
    SpecialOffer() = delete;

    static inline std::optional<ShopConfig::ItemTable> offers;  // none while no offers are loaded

    // The first offer in table order whose key is the id; none without a table.
    static ShopConfig::ItemRef Find(std::string_view id);
    // An offer is on sale now. FIXME: the offers' sale windows come with special offers;
    // until then none is on sale, with or without a table.
    static bool IsActive();
};
