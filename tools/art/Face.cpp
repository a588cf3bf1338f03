/*
 * Draws a face as separate layers: eye whites, irises, lids, brows, cheeks, glasses, nose and
 * mouth. ExpressionOf turns a face into a set of numbers, and the layers that vary with the mood
 * each look them up again, so they agree even when called one by one. DrawFace runs them from back
 * to front. No state is kept between calls, and positions are in the head's own units, so the
 * caller has to shift the view to set the face on the bust.
 */
#include "Face.h"

namespace art {
namespace {

// The middle has to equal the one used for the bust, or the face would sit off centre on the head.
constexpr float kX = 380, kEyeY = 398, kEyeGap = 62, kMouthY = 502;

enum class Mouth { Smile, Open, Frown, Grit, Round, Side, Smirk, Wavy };

// The defaults are the idle face, and other faces override what differs. Offsets follow the
// canvas, where negative y is up.
struct Expression {
    float eyeOpen = 20;  // half height of the eye white
    Vec gaze{0, 0};      // iris shift
    bool eyesClosed = false;
    bool wink = false;    // the left eye closed
    float innerBrow = 0;  // brow ends moved up (negative) or down
    float outerBrow = 0;
    // Added to both ends of the brow, so it lifts the whole brow without changing its slope.
    float rightBrowRaise = 0;  // the right brow alone
    // Used directly as the opacity of the cheek patch; zero leaves the patch out.
    float blush = 0.12f;
    Mouth mouth = Mouth::Smile;
    bool tear = false;
};

Expression ExpressionOf(Face face) {
    Expression e;
    switch (face) {
        case Face::Idle:
            break;
        case Face::Happy:
            // With both eyes closed, eyeOpen and gaze have no effect, so they keep their defaults.
            e.eyesClosed = true;
            e.innerBrow = -8;
            e.outerBrow = -6;
            e.blush = 0.35f;
            e.mouth = Mouth::Open;
            break;
        case Face::Sad:
            e.eyeOpen = 16;
            e.gaze = {0, 5};
            e.innerBrow = -16;
            e.outerBrow = 10;
            e.mouth = Mouth::Frown;
            e.tear = true;
            break;
        case Face::Angry:
            e.eyeOpen = 14;
            e.innerBrow = 18;
            e.outerBrow = -10;
            e.blush = 0;
            e.mouth = Mouth::Grit;
            break;
        case Face::Surprised:
            e.eyeOpen = 27;
            e.innerBrow = -24;
            e.outerBrow = -20;
            e.mouth = Mouth::Round;
            break;
        case Face::Thinking:
            e.eyeOpen = 18;
            e.gaze = {9, -8};
            e.rightBrowRaise = -18;
            e.mouth = Mouth::Side;
            break;
        case Face::Flirty:
            e.eyeOpen = 17;
            e.wink = true;
            e.rightBrowRaise = -10;
            e.blush = 0.4f;
            e.mouth = Mouth::Smirk;
            break;
        case Face::Embarrassed:
            e.eyeOpen = 18;
            e.gaze = {-9, 6};
            e.innerBrow = -12;
            e.outerBrow = 6;
            e.blush = 0.6f;
            e.mouth = Mouth::Wavy;
            break;
    }
    return e;
}

// The sign of lift turns the arc: -20 puts its middle above the ends for a smiling eye, while 12
// puts it below them for a lowered lid.
void ClosedEye(Canvas& canvas, Vec centre, Rgba ink, bool smiling) {
    const float lift = smiling ? -20.0f : 12.0f;
    canvas.Stroke(
        Curve({centre.x - 28, centre.y + 4}, {centre.x, centre.y + lift}, {centre.x + 28, centre.y + 4}), 7,
        ink);
}

constexpr float kEyeRx = 30;

// Side is -1 for the eye at smaller x and 1 for the other, giving x 318 and 442.
Vec EyeCentre(float side) {
    return {kX + side * kEyeGap, kEyeY};
}

// Whites, irises and lids all ask here, so a winking eye loses its white and iris and gets a
// closed lid in the same place.
bool Closed(const Expression& e, float side) {
    return e.eyesClosed || (e.wink && side < 0);
}

Rgba Ink(const Look& look) {
    return Shade(look.hairColor, 0.25f);
}

void DrawMouthShape(Canvas& canvas, const Look& look, Mouth mouth) {
    // Broad looks get a lip colour derived from the skin, so their lips entry has no effect on the
    // mouth.
    const Rgba lips = look.broad ? Shade(look.skin, 0.38f) : look.lips;
    const Rgba inside = Hex(0x6E1A28);
    const float y = kMouthY;
    switch (mouth) {
        case Mouth::Smile:
            canvas.Stroke(Curve({kX - 36, y - 4}, {kX, y + 16}, {kX + 36, y - 4}), 8, lips);
            break;
        case Mouth::Open: {
            // The same outline serves as the filled mouth and as the limit for the teeth.
            std::vector<Vec> shape = Curve({kX + 46, y - 10}, {kX, y + 66}, {kX - 46, y - 10});
            canvas.Polygon(shape, inside);
            canvas.Fill(
                {kX - 40, y - 12, kX + 40, y + 8},
                [&](Vec p) { return std::max(PolygonDistance(p, shape), p.y - (y + 2)); }, Hex(0xFFFFFF));
            canvas.Ellipse({kX, y + 22}, 20, 9, Hex(0xE0607A));
            // Comes last to cover the flat upper edge of the mouth and teeth.
            canvas.Stroke({{kX - 47, y - 10}, {kX + 47, y - 10}}, 6, lips);
            break;
        }
        case Mouth::Frown:
            canvas.Stroke(Curve({kX - 32, y + 12}, {kX, y - 8}, {kX + 32, y + 12}), 8, lips);
            break;
        case Mouth::Grit:
            canvas.RoundRect({kX - 30, y - 2, kX + 30, y + 14}, 6, Hex(0xFFFFFF));
            canvas.RoundRectOutline({kX - 30, y - 2, kX + 30, y + 14}, 6, 5, lips);
            canvas.Stroke({{kX - 30, y + 6}, {kX + 30, y + 6}}, 3, Alpha(lips, 0.7f));
            break;
        case Mouth::Round:
            canvas.Ellipse({kX, y + 8}, 18, 24, inside);
            canvas.Ring({kX, y + 8}, 20, 5, lips);
            break;
        case Mouth::Side:
            canvas.Stroke(Curve({kX - 10, y + 6}, {kX + 14, y + 4}, {kX + 34, y - 4}), 7, lips);
            break;
        case Mouth::Smirk:
            canvas.Stroke(Curve({kX - 32, y + 2}, {kX + 8, y + 14}, {kX + 40, y - 12}), 8, lips);
            break;
        case Mouth::Wavy: {
            std::vector<Vec> wave;
            // Thirteen points over 56 units, with the sine repeating every six steps, make two
            // full waves 4 units high.
            for (int i = 0; i <= 12; ++i)
                wave.push_back({kX - 28 + 56.0f * i / 12, y + 6 + 4 * std::sin(i * 3.14159265f / 3)});
            canvas.Stroke(wave, 6, lips);
            break;
        }
    }
}

}  // namespace

void DrawEyeWhites(Canvas& canvas, Face face) {
    const Expression e = ExpressionOf(face);
    for (float side : {-1.0f, 1.0f}) {
        if (!Closed(e, side)) canvas.Ellipse(EyeCentre(side), kEyeRx, e.eyeOpen, Hex(0xFFFFFF));
    }
}

void DrawIrises(Canvas& canvas, const Look& look, Face face) {
    const Expression e = ExpressionOf(face);
    for (float side : {-1.0f, 1.0f}) {
        if (Closed(e, side)) continue;
        const Vec centre = EyeCentre(side);
        const float ry = e.eyeOpen;
        // The extra 2 seats the iris slightly low in the eye even when the gaze is straight ahead.
        const Vec iris{centre.x + e.gaze.x, centre.y + e.gaze.y + 2};
        const auto insideWhite = [=](Vec p) { return EllipseDistance(p, centre, kEyeRx, ry); };
        // Builds a circle cut to the eye white by taking the larger of two distances. For the sad
        // face the iris centre is at 405 and its edge at 422, but the white ends at 414, so the
        // lowest 8 units are cut off. The returned function copies what it needs, so it stays
        // valid after this one returns.
        const auto clipped = [&](float radius, Vec at) {
            return
                [=](Vec p) { return std::max(std::hypot(p.x - at.x, p.y - at.y) - radius, insideWhite(p)); };
        };
        canvas.Fill({iris.x - 18, iris.y - 18, iris.x + 18, iris.y + 18}, clipped(17, iris), look.iris);
        canvas.Fill({iris.x - 8, iris.y - 8, iris.x + 8, iris.y + 8}, clipped(8, iris), Hex(0x15121A));
        // The highlight is not clipped. Thinking, with its upward gaze, comes closest to the edge:
        // the highlight reaches up to 381.5 and the white to about 380.
        canvas.Circle({iris.x - 6, iris.y - 6}, 4.5f, Hex(0xFFFFFF, 0.9f));
    }
}

void DrawLids(Canvas& canvas, const Look& look, Face face) {
    const Expression e = ExpressionOf(face);
    const Rgba ink = Ink(look);
    for (float side : {-1.0f, 1.0f}) {
        const Vec centre = EyeCentre(side);
        if (Closed(e, side)) {
            // Both eyes closed counts as smiling, so the happy face gets raised arcs and the
            // flirty wink a lowered one.
            ClosedEye(canvas, centre, ink, e.eyesClosed);
            continue;
        }
        const float rx = kEyeRx, ry = e.eyeOpen;
        // The upper lid, and a lash flick at the outer corner for the long-lashed.
        canvas.Stroke(Curve({centre.x - rx - 2, centre.y + 2}, {centre.x, centre.y - ry * 2 - 2},
                            {centre.x + rx + 2, centre.y + 2}),
                      6, ink);
        if (!look.broad)
            canvas.Stroke(
                {{centre.x + side * (rx + 1), centre.y - 4}, {centre.x + side * (rx + 14), centre.y - 14}}, 5,
                ink);
    }
}

// The slope comes from moving the two ends separately. Angry puts the inner end at 348 + 18 = 366
// and the outer at 350 - 10 = 340, so the brow drops towards the nose; sad gives 332 and 360, the
// reverse.
void DrawBrows(Canvas& canvas, const Look& look, Face face) {
    const Expression e = ExpressionOf(face);
    for (float side : {-1.0f, 1.0f}) {
        const float raise = side > 0 ? e.rightBrowRaise : 0;
        const Vec inner{kX + side * 30, kEyeY - 50 + e.innerBrow + raise};
        const Vec outer{kX + side * 98, kEyeY - 48 + e.outerBrow + raise};
        // Placing the middle point 8 above the higher end keeps the brow bowed upwards whichever
        // way it slopes.
        canvas.Stroke(Curve(inner, {(inner.x + outer.x) / 2, std::min(inner.y, outer.y) - 8}, outer), 11,
                      Shade(look.hairColor, 0.3f));
    }
}

void DrawCheeks(Canvas& canvas, Face face) {
    const Expression e = ExpressionOf(face);
    for (float side : {-1.0f, 1.0f}) {
        if (e.blush > 0) canvas.Ellipse({kX + side * 92, 462}, 34, 18, Hex(0xFF6F8A, e.blush));
        // This tests the face itself, not a field of Expression, so another face with strong blush
        // gets no hatching.
        if (face == Face::Embarrassed) {
            for (float dx : {-14.0f, 0.0f, 14.0f})
                canvas.Stroke({{kX + side * 92 + dx - 5, 468}, {kX + side * 92 + dx + 5, 456}}, 3,
                              Hex(0xE0506A));
        }
    }
    if (e.tear) {
        // A disc with a triangle on top forms the drop. It sits under the left eye alone, at x
        // 310.
        canvas.Circle({kX - kEyeGap - 8, 448}, 9, Hex(0x8FD3FF, 0.9f));
        canvas.Polygon({{kX - kEyeGap - 16, 446}, {kX - kEyeGap, 446}, {kX - kEyeGap - 8, 428}},
                       Hex(0x8FD3FF, 0.9f));
    }
}

void DrawNose(Canvas& canvas, const Look& look) {
    canvas.Stroke(Curve({kX - 8, 452}, {kX + 2, 466}, {kX + 12, 454}), 5, Shade(look.skin, 0.28f));
}

void DrawGlasses(Canvas& canvas) {
    const Rgba frame = Hex(0x1D1D24);
    for (float side : {-1.0f, 1.0f})
        canvas.RoundRectOutline({kX + side * kEyeGap - 48, kEyeY - 32, kX + side * kEyeGap + 48, kEyeY + 30},
                                16, 6, frame);
    // The bridge runs from 366 to 394, exactly the inner edges of the two 96-wide frames.
    canvas.Stroke(Curve({kX - 14, kEyeY - 8}, {kX, kEyeY - 16}, {kX + 14, kEyeY - 8}), 6, frame);
}

void DrawMouth(Canvas& canvas, const Look& look, Face face) {
    DrawMouthShape(canvas, look, ExpressionOf(face).mouth);
}

// Whites, irises and lids must stay in this order, since each covers part of the one before. The
// glasses follow the eyes, brows and cheeks so that the frames lie over them.
void DrawFace(Canvas& canvas, const Look& look, Face face) {
    DrawEyeWhites(canvas, face);
    DrawIrises(canvas, look, face);
    DrawLids(canvas, look, face);
    DrawBrows(canvas, look, face);
    DrawCheeks(canvas, face);
    if (look.glasses) DrawGlasses(canvas);
    DrawNose(canvas, look);
    DrawMouth(canvas, look, face);
}

}  // namespace art
