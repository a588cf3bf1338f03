/*
 * Registers the shop cell under its template name and binds its index and picture to the
 * template's fields.
 */
#include "game/episode/shop/InGameItemData.h"

#include "engine/templates/ComponentType.h"
#include "engine/ui/Image.h"

static const engine::ComponentRegistration<InGameItemData> registration("InGameItemData");

void InGameItemData::Describe(engine::ComponentType<InGameItemData>& type) {
    type.Field("index", &InGameItemData::index).Field("image", &InGameItemData::image);
}
