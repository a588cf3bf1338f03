/*
 * Looks packs up by key with a scan in table order, so the first of two equal keys wins and an
 * unknown key gives null.
 */
#include "game/rewards/ShopConfig.h"

std::optional<std::vector<std::string>> ShopConfig::GetInAppList() const {
    if (!catalogue) return std::nullopt;
    return catalogue->inapps;
}

ShopConfig::ItemRef ShopConfig::Find(std::string_view id) const {
    return catalogue ? FindIn(catalogue->shopItems, id) : nullptr;
}

ShopConfig::ItemRef ShopConfig::FindIn(const ItemTable& table, std::string_view id) {
    for (const auto& [key, item] : table) {
        if (key == id) return item;
    }
    return nullptr;
}
