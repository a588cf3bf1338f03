/*
 * Paints the panels, buttons, markers and badges of the story screens into canvases handed in by
 * the caller. Sizes come from the canvas's pixel width and height and are used directly as design
 * units, so these functions expect a view of scale 1 without offset. The gem is the exception: it
 * has fixed coordinates and is placed through the view. Raised shapes give up a few units at the
 * bottom to leave room for their shadow.
 */
#include "Pictures.h"

namespace art {
namespace {

// The canvas less a margin on each side: 400 x 120 inset by 10 gives {10, 10, 390, 110}. The
// margin keeps outlines and shadows from being cut off at the canvas edge.
Box Inset(const Canvas& canvas, float by) {
    return {by, by, static_cast<float>(canvas.Width()) - by, static_cast<float>(canvas.Height()) - by};
}

// A soft shadow a little below the shape, then the shape.
void Raised(Canvas& canvas, Box box, float radius, Rgba top, Rgba bottom) {
    // The shadow reaches 6 units below the box, which is why callers pass a box with its bottom
    // edge pulled up.
    canvas.RoundRect({box.x0, box.y0 + 6, box.x1, box.y1 + 6}, radius, Hex(0x1B1530, 0.22f));
    canvas.VerticalGradient(box, radius, top, bottom);
}

}  // namespace

void DrawSpeechPanel(Canvas& canvas) {
    const Box box = Inset(canvas, 10);
    Raised(canvas, {box.x0, box.y0, box.x1, box.y1 - 6}, 44, Hex(0xFFFFFF), Hex(0xF6F2FA));
    // The outline is centred on the panel's edge, so 2 of its 4 units fall outside the panel,
    // within the margin.
    canvas.RoundRectOutline({box.x0, box.y0, box.x1, box.y1 - 6}, 44, 4, Hex(0x3A2F5B, 0.18f));
}

void DrawThoughtPanel(Canvas& canvas) {
    const Box box = Inset(canvas, 16);
    const float w = box.x1 - box.x0, h = box.y1 - box.y0;
    const Rgba fill = Hex(0xF3EEFF);
    // Scallops round a rounded body make the cloud.
    canvas.RoundRect({box.x0, box.y0 + 6, box.x1, box.y1}, h / 2.4f, Hex(0x1B1530, 0.18f));
    // The bottom row is shifted by 45, half the step, so the bumps alternate. Its last centre is
    // at most x1 - 25, and radius 40 takes it to x1 + 15, just inside the margin of 16. A box
    // narrower than 140 gets no bumps.
    for (float x = box.x0 + 70; x <= box.x1 - 70; x += 90) {
        canvas.Circle({x, box.y0 + 44}, 40, fill);
        canvas.Circle({x + 45, box.y1 - 44}, 40, fill);
    }
    // Covers the inner parts of the circles. They start at y0 + 4 and the body at y0 + 20, so 16
    // units of each top bump stay visible.
    canvas.RoundRect({box.x0, box.y0 + 20, box.x1, box.y1 - 20}, h / 2.6f, fill);
    canvas.RoundRect({box.x0 + w * 0.02f, box.y0 + 30, box.x1 - w * 0.02f, box.y1 - 30}, h / 3,
                     Hex(0xFFFFFF));
}

void DrawNarratorPanel(Canvas& canvas) {
    const Box box = Inset(canvas, 8);
    canvas.VerticalGradient(box, 36, Hex(0x232F5E, 0.92f), Hex(0x151C3D, 0.92f));
    canvas.RoundRectOutline({box.x0 + 12, box.y0 + 12, box.x1 - 12, box.y1 - 12}, 28, 3, Hex(0xF2C14E, 0.8f));
}

void DrawNamePlate(Canvas& canvas) {
    const Box box = Inset(canvas, 8);
    const float radius = (box.y1 - box.y0) / 2;
    Raised(canvas, {box.x0, box.y0, box.x1, box.y1 - 6}, radius, Hex(0xFF7AA2), Hex(0xFF5C7A));
    canvas.RoundRectOutline({box.x0, box.y0, box.x1, box.y1 - 6}, radius, 4, Hex(0xFFFFFF, 0.9f));
}

void DrawOptionButton(Canvas& canvas, bool premium) {
    const Box box = Inset(canvas, 10);
    const Box face{box.x0, box.y0, box.x1, box.y1 - 6};
    // Half the face's height makes the ends semicircles: on a canvas 120 high the face is 94 high
    // and the radius 47. It is taken from the face, not from the taller box that includes the
    // shadow.
    const float radius = (face.y1 - face.y0) / 2;
    if (premium) {
        Raised(canvas, face, radius, Hex(0xFFF6DC), Hex(0xFFE39A));
        canvas.RoundRectOutline(face, radius, 7, Hex(0xE0A526));
    } else {
        Raised(canvas, face, radius, Hex(0xFFFFFF), Hex(0xF1ECFA));
        canvas.RoundRectOutline(face, radius, 5, Hex(0x8E7CC3));
    }
}

void DrawContinueMarker(Canvas& canvas) {
    // The width serves for both axes, so the canvas should be square.
    const float size = static_cast<float>(canvas.Width());
    const Vec c{size / 2, size / 2};
    canvas.Circle(c, size / 2 - 4, Hex(0xFF5C7A));
    // With y growing downwards the middle point is the lowest, which makes an arrow pointing down:
    // (32, 44), (50, 62), (68, 44) for size 100.
    canvas.Stroke({{c.x - size * 0.18f, c.y - size * 0.06f},
                   {c.x, c.y + size * 0.12f},
                   {c.x + size * 0.18f, c.y - size * 0.06f}},
                  size * 0.1f, Hex(0xFFFFFF));
}

void DrawHeart(Canvas& canvas, bool broken) {
    const float size = static_cast<float>(canvas.Width());
    const float r = size * 0.25f;
    const Rgba colour = broken ? Hex(0x8E3B5A) : Hex(0xFF4F7B);
    canvas.Circle({size * 0.3f, size * 0.36f}, r, colour);
    canvas.Circle({size * 0.7f, size * 0.36f}, r, colour);
    // The triangle's top corners sit where the circles pass that height: for size 100 the left
    // circle crosses y 45 at about x 6.7, and the corner is at 7, so the sides join without a
    // step.
    canvas.Polygon({{size * 0.07f, size * 0.45f}, {size * 0.93f, size * 0.45f}, {size * 0.5f, size * 0.92f}},
                   colour);
    canvas.Circle({size * 0.28f, size * 0.28f}, size * 0.07f, Hex(0xFFFFFF, 0.6f));
    if (broken)  // the crack down the middle
        canvas.Stroke({{size * 0.5f, size * 0.2f},
                       {size * 0.42f, size * 0.42f},
                       {size * 0.56f, size * 0.58f},
                       {size * 0.48f, size * 0.9f}},
                      size * 0.07f, Hex(0xFFFFFF));
}

void DrawGem(Canvas& canvas) {
    const auto at = [](float x, float y) { return Vec{x, y}; };
    // The whole silhouette in the darkest colour; the lighter facets that follow cover parts of
    // it, so it must stay first.
    canvas.Polygon({at(22, 14), at(78, 14), at(96, 38), at(50, 92), at(4, 38)}, Hex(0xC2186B));
    canvas.Polygon({at(22, 14), at(78, 14), at(96, 38), at(4, 38)}, Hex(0xF06292));
    canvas.Polygon({at(36, 14), at(64, 14), at(70, 38), at(30, 38)}, Hex(0xF8BBD0));
    canvas.Polygon({at(30, 38), at(70, 38), at(50, 92)}, Hex(0xE91E63));
    canvas.Circle(at(30, 24), 4, Hex(0xFFFFFF, 0.85f));
}

void DrawGemBadge(Canvas& canvas, Rgba colour, int stars) {
    const Box box = Inset(canvas, 6);
    const float h = box.y1 - box.y0;
    Raised(canvas, {box.x0, box.y0, box.x1, box.y1 - 4}, (h - 4) / 2, Tint(colour, 0.2f), colour);
    canvas.RoundRectOutline({box.x0, box.y0, box.x1, box.y1 - 4}, (h - 4) / 2, 4, Hex(0xFFFFFF, 0.9f));
    // The gem on the left end, drawn through a view onto the badge.
    const float gem = h * 0.8f / 100;
    // For h = 100 the scale is 0.8 and the gem's box starts 12 units right of the badge's left
    // edge and 6 below its top.
    canvas.SetView(gem, box.x0 + h * 0.12f, box.y0 + h * 0.06f);
    DrawGem(canvas);
    // Back to pixel units for the sparkles. This sets the plain view and does not restore one the
    // caller may have set.
    canvas.SetView(1, 0, 0);
    for (int i = 0; i < stars; ++i) {
        // Sparkles are laid out from the right end towards the gem: for h = 100 at x1 - 30, x1 -
        // 62 and so on. Zero stars draws none.
        const Vec c{box.x1 - h * 0.3f - static_cast<float>(i) * h * 0.32f, box.y0 + h * 0.2f};
        canvas.Polygon({{c.x, c.y - 10},
                        {c.x + 3, c.y - 3},
                        {c.x + 10, c.y},
                        {c.x + 3, c.y + 3},
                        {c.x, c.y + 10},
                        {c.x - 3, c.y + 3},
                        {c.x - 10, c.y},
                        {c.x - 3, c.y - 3}},
                       Hex(0xFFFFFF));
    }
}

}  // namespace art
