// ShopConfig: one store pack, its JSON form and its store tile.
#include "game/core/records/LibraryConversion.h"
#include "game/rewards/ShopConfig.h"

void from_json(const nlohmann::ordered_json& json, ShopConfig::ShopConfigItem& item) {
    item = ShopConfig::ShopConfigItem();
    records::ReadForLibrary(json, item);
}

void to_json(nlohmann::ordered_json& json, const ShopConfig::ShopConfigItem& item) {
    json = records::Write(item);
}

// FIXME: hide the pack's tile when it can no longer be sold, once the store shows tiles.
void ShopConfig::ShopConfigItem::SyncUI() const {}
