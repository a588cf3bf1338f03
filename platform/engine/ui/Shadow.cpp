#include "engine/ui/Shadow.h"

#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {
const ComponentRegistration<Shadow> registration("Shadow");
}

void Shadow::Describe(ComponentType<Shadow>& type) {
    type.Inherit<Graphic>().Field("effectDistance", &Shadow::effectDistance);
}

Graphic* Shadow::Shaded() const {
    bool afterThis = false;
    for (Graphic* graphic : Owner().GetComponents<Graphic>()) {
        if (graphic == this) {
            afterThis = true;
        } else if (afterThis && graphic->Enabled()) {
            return graphic;
        }
    }
    return nullptr;
}

void Shadow::Draw(DrawContext& context) {
    Graphic* shaded = Shaded();
    if (!shaded || drawing_) return;
    // The shaded graphic draws itself once more, in the shadow's colour: its own colour's
    // alpha still fades the shadow with it.
    const Color own = shaded->color;
    Color tint = DrawnColor(context.alpha);
    tint.a *= own.a;
    DrawContext moved = context;
    // Local units are y up; canvas pixels y down.
    moved.rect.x += effectDistance.x * context.scale;
    moved.rect.y -= effectDistance.y * context.scale;
    moved.alpha = 1;
    drawing_ = true;
    shaded->color = tint;
    shaded->Draw(moved);
    shaded->color = own;
    drawing_ = false;
}

}  // namespace engine::ui
