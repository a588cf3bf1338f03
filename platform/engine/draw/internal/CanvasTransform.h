#pragma once
// How the canvas sits on an output of another size: scaled uniformly to fit, centred,
// with bars on the two sides that are left over. Maps canvas to output pixels and back.
#include "engine/draw/DrawList.h"

namespace engine::draw {

struct CanvasTransform {
    float scale = 1;
    float offsetX = 0, offsetY = 0;  // output pixels of the canvas's top-left corner

    static CanvasTransform Fit(CanvasSize canvas, int outputWidth, int outputHeight);

    Rect ToOutput(const Rect& canvasRect) const {
        return {offsetX + canvasRect.x * scale, offsetY + canvasRect.y * scale, canvasRect.width * scale,
                canvasRect.height * scale};
    }
    float ToCanvasX(float outputX) const { return (outputX - offsetX) / scale; }
    float ToCanvasY(float outputY) const { return (outputY - offsetY) / scale; }
};

}  // namespace engine::draw
