/*
 * Finds the largest scale at which the whole canvas fits the output and centres it; an empty size
 * gives the default transform.
 */
#include "engine/draw/internal/CanvasTransform.h"

#include <algorithm>

namespace engine::draw {

CanvasTransform CanvasTransform::Fit(CanvasSize canvas, int outputWidth, int outputHeight) {
    if (canvas.width <= 0 || canvas.height <= 0 || outputWidth <= 0 || outputHeight <= 0) return {};
    const float scale = std::min(static_cast<float>(outputWidth) / canvas.width,
                                 static_cast<float>(outputHeight) / canvas.height);
    // 1080 x 1920 on 1080 x 2400: scale 1, offsets 0 and 240.
    return {scale, (outputWidth - canvas.width * scale) / 2, (outputHeight - canvas.height * scale) / 2};
}

}  // namespace engine::draw
