#pragma once
// GradientFill: the object's rectangle filled with a colour that runs from `left` to
// `right`, and a one-shot shine: PlayShine sends a bright band across it once, from just
// outside its left edge to just outside its right edge, drawn only inside the rectangle.
// Its own colour tints both (white: as given). It never takes taps.
//   {"type": "GradientFill", "fields": {"left": "#ff5fa2ff", "right": "#ffb36bff"}}
#include "engine/math/Color.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class GradientFill : public Graphic {
public:
    GradientFill() { takesTaps = false; }

    Color left{1, 1, 1, 1};
    Color right{1, 1, 1, 1};
    Color shineColor{1, 1, 1, 0.75f};
    float shineDuration = 0.6f;  // seconds of scaled time
    float shineWidth = 0.3f;     // the band's width, a share of the rectangle's

    void SetColors(Color newLeft, Color newRight) {
        left = newLeft;
        right = newRight;
    }
    void PlayShine() { shineTime_ = 0; }  // from the start, also while one runs
    bool IsShining() const { return shineTime_ >= 0; }

    void Draw(DrawContext& context) override;

    static void Describe(ComponentType<GradientFill>& type);

protected:
    void Update() override;

private:
    void DrawShine(DrawContext& context, Color tint) const;

    float shineTime_ = -1;  // seconds into the shine; below 0: none
};

}  // namespace engine::ui
