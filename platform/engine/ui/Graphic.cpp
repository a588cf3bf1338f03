/*
 * Combines a graphic's colour with its state tint channel by channel, with the group alpha scaling
 * only alpha, and describes the shared template fields.
 */
#include "engine/ui/Graphic.h"

#include "engine/templates/ComponentType.h"

namespace engine::ui {

Color Graphic::DrawnColor(float groupAlpha) const {
    return {color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b,
            color.a * stateTint_.a * groupAlpha};
}

void Graphic::Describe(ComponentType<Graphic>& type) {
    type.Field("color", &Graphic::color).Field("takesTaps", &Graphic::takesTaps);
}

}  // namespace engine::ui
