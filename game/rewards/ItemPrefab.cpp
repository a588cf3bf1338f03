/*
 * Switches each picture on or off by comparing its kind with the requested one, so the same object
 * can be set up again for another item.
 */
#include "game/rewards/ItemPrefab.h"

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/Util.h"

static const engine::ComponentRegistration<ItemPrefab> registration("ItemPrefab");

void ItemPrefab::ItemImage::Describe(engine::Fields<ItemImage>& fields) {
    fields.Field("type", &ItemImage::type).Field("image", &ItemImage::image);
}

void ItemPrefab::Describe(engine::ComponentType<ItemPrefab>& type) {
    type.Field("quantityTx", &ItemPrefab::quantityTx).Field("itemsImages", &ItemPrefab::itemsImages);
}

void ItemPrefab::Setup(GameItemType itemType, int quantity) {
    for (const ItemImage& entry : itemsImages) {
        // Several entries may share a kind, and all of them are then shown.
        if (entry.image) entry.image->SetActive(entry.type == itemType);
    }
    if (quantityTx) quantityTx->SetText(Core::Util::NumberToString(quantity, false));
}
