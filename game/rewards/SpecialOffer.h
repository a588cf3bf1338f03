#pragma once
// SpecialOffer: the packs sold for a limited time through their own button and popup,
// a table in the store catalogue's form. Static, process-wide, main thread only. So far
// it only answers the crediting path; the table stays empty until offers are loaded.
#include <optional>
#include <string_view>

#include "game/rewards/ShopConfig.h"

class SpecialOffer {
public:
    SpecialOffer() = delete;

    static inline std::optional<ShopConfig::ItemTable> offers;  // none while no offers are loaded

    // The first offer in table order whose key is the id; none without a table.
    static ShopConfig::ItemRef Find(std::string_view id);
};
