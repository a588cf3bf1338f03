#pragma once
// Graphic: a component that draws its object's rectangle (an Image, a Label, or any other
// kind a layer above the engine adds). The UI walk calls Draw once per frame for every
// running graphic of a shown layer, in drawing order, with the rectangle already resolved
// to canvas pixels (and the transform that turns it, for a turned object); a graphic adds
// its draw commands to the list, each with that transform. A graphic that takes taps is
// what the pointer's hit test finds.
#include "engine/core/Component.h"
#include "engine/draw/DrawList.h"
#include "engine/math/Color.h"
#include "engine/templates/Describe.h"
#include "engine/text/FontCache.h"
#include "engine/tween/Targets.h"

namespace engine::ui {

struct DrawContext {
    draw::DrawList& list;
    text::FontCache& fonts;
    draw::Rect rect;     // the object's rectangle, canvas pixels before the transform
    Affine transform{};  // the identity unless the object is turned (or skewed above)
    Affine local{};      // local units (from the pivot, y up) to canvas pixels: for meshes
    float scale = 1;     // canvas pixels per local unit (font sizes and radii are local units)
    float alpha = 1;     // of the canvas groups above, to multiply into every colour
};

// Clips and tweens fade and tint it through its colour (IColorTarget).
class Graphic : public Component, public IColorTarget {
public:
    Color color;
    bool takesTaps = true;  // the pointer's hit test finds it

    virtual void Draw(DrawContext& context) = 0;

    // The colour it draws with: its own, times the state tint its selectable gives it
    // (pressed, disabled), times the groups' alpha.
    Color DrawnColor(float groupAlpha) const;
    void SetStateTint(Color tint) { stateTint_ = tint; }

    Color GetColor() const override { return color; }
    void SetColor(const Color& value) override { color = value; }

    static void Describe(ComponentType<Graphic>& type);

private:
    Color stateTint_;
};

}  // namespace engine::ui
