/*
 * Answers icon lookups by item type, either directly or through the scene's Runner, which forwards
 * to its table.
 */
#include "game/core/widgets/IconsResources.h"

#include "engine/templates/ComponentType.h"
#include "game/core/launch/Runner.h"

namespace {
const engine::ComponentRegistration<IconsResources> registration("IconsResources");
}  // namespace

void StoreIcon::Describe(engine::Fields<StoreIcon>& fields) {
    fields.Field("type", &StoreIcon::type).Field("sprite", &StoreIcon::sprite);
}

void IconsResources::Describe(engine::ComponentType<IconsResources>& type) {
    type.Field("icons", &IconsResources::icons);
}

std::shared_ptr<engine::ui::Picture> IconsResources::getSprite(GameItemType type) {
    // The map is built once and kept, so changes to icons after the first question are not seen.
    if (!_iconsDic) {
        _iconsDic.emplace();
        for (const StoreIcon& icon : icons) (*_iconsDic)[icon.type] = icon.sprite;
    }
    const auto found = _iconsDic->find(type);
    return found == _iconsDic->end() ? nullptr : found->second;
}

std::shared_ptr<engine::ui::Picture> Runner::getSprite(GameItemType type) const {
    // Null means either that the runner has no table or that the table has no icon for the type.
    return iconResources ? iconResources->getSprite(type) : nullptr;
}
