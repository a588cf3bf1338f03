/*
 * Registers the tab component, ties its fields to their template names and recolours the tab's
 * graphics in one call.
 */
#include "game/home/LibraryFooterItem.h"

#include "engine/templates/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Shadow.h"
#include "game/rewards/badgeManager.h"

static const engine::ComponentRegistration<LibraryFooterItem> registration("LibraryFooterItem");

void LibraryFooterItem::Describe(engine::ComponentType<LibraryFooterItem>& type) {
    type.Field("id", &LibraryFooterItem::id)
        .Field("key", &LibraryFooterItem::key)
        .Field("button", &LibraryFooterItem::button)
        .Field("rcButton", &LibraryFooterItem::rcButton)
        .Field("icon", &LibraryFooterItem::icon)
        .Field("shadow", &LibraryFooterItem::shadow)
        .Field("label", &LibraryFooterItem::label)
        .Field("badge", &LibraryFooterItem::badge);
}

void LibraryFooterItem::SetColorFX(engine::Color color) {
    if (icon) icon->color = color;
    // The shadow takes only red, green and blue and keeps its own alpha: one at alpha 0.5 stays
    // half transparent when the tab turns opaque white.
    if (shadow) shadow->color = engine::Color{color.r, color.g, color.b, shadow->color.a};
    if (label) label->color = color;
}
