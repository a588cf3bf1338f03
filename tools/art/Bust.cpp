// The bust from the back: hair behind the head, torso and outfit, neck, ears, head, the
// face (Face.cpp), then the hair in front.
#include <cmath>

#include "Cast.h"
#include "Face.h"

namespace art {
namespace {

constexpr float kX = 380;      // the bust's middle
// Head, hair and ears are placed in the head's own units, before kHeadDrop is added. The chin is
// at 380 + 180 = 560 there, and at 605 on the finished bust.
constexpr Vec kHead{kX, 380};  // head centre
constexpr float kHeadRx = 148, kHeadRy = 180;
constexpr float kHeadDrop = 45;  // the head is drawn about its own origin and set onto the neck

float ShoulderHalf(const Look& look) {
    return look.broad ? 270.0f : 228.0f;
}

// The box runs to 1150 although the design height is 1000. With the corner radius of 140 used by
// the callers, the lower corners start to round at 1010, so the picture's bottom edge cuts
// straight through the torso.
Box Torso(const Look& look) {
    const float half = ShoulderHalf(look);
    return {kX - half, 690, kX + half, 1150};
}

// Reflects a point across the bust's middle, so one-sided outlines such as a collar need to be
// written once: x 334 becomes 760 - 334 = 426.
Vec Mirror(Vec p) {
    return {2 * kX - p.x, p.y};
}

// Hair over the top of the head down to the temples, bounded below by a hairline curve
// from the right temple through `part` to the left one.
void HairCap(Canvas& canvas, const Look& look, Vec part, float templeY) {
    std::vector<Vec> outline;
    // With y growing downwards, 270 degrees is the crown. The arc runs from just below the head's
    // centre on the left, over the top, to the same height on the right, a little outside the
    // skull so that hair covers its edge.
    for (int degrees = 168; degrees <= 372; degrees += 6) {
        const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
        outline.push_back({kHead.x + (kHeadRx + 14) * std::cos(a), kHead.y + (kHeadRy + 16) * std::sin(a)});
    }
    // The hairline has to run from right to left, continuing where the arc ended. The other
    // direction would make the outline cross itself.
    for (const Vec& p : Curve({kX + kHeadRx - 6, templeY}, part, {kX - kHeadRx + 6, templeY}))
        outline.push_back(p);
    canvas.Polygon(outline, look.hairColor);
}

// Draws what the head will later cover in part, so it has to run before the torso and head. The
// switch lists every style without a default, which lets a compiler that checks enum switches
// point out a new one.
void HairBehind(Canvas& canvas, const Look& look) {
    const Rgba hair = Shade(look.hairColor, 0.12f);
    switch (look.hair) {
        case Hair::LongWaves:
            canvas.RoundRect({kX - 200, 250, kX + 200, 800}, 170, hair);
            for (float side : {-1.0f, 1.0f}) canvas.Ellipse({kX + side * 168, 775}, 56, 78, hair);
            break;
        case Hair::Bob:
            canvas.RoundRect({kX - 182, 240, kX + 182, 578}, 100, hair);
            break;
        case Hair::Puff:
            // The puff rises from behind the skull, whose top is at 200, up to y 32. It takes the
            // plain hair colour, the same as the cap in front.
            canvas.Circle({kX, 160}, 128, look.hairColor);
            canvas.Ellipse({kX, 250}, 74, 16, Hex(0xF2C14E));
            break;
        case Hair::Ponytail:
            canvas.RotatedEllipse({kX + 175, 500}, 62, 175, -14, hair);
            canvas.Circle({kX + 150, 332}, 20, Hex(0xFF5D8F));
            break;
        case Hair::Quiff:
        case Hair::Curls:
            break;
    }
}

// Each style picks its own hairline: a smaller y for the middle point bares more forehead, and a
// larger temple y brings the hair further down the sides.
void HairInFront(Canvas& canvas, const Look& look) {
    switch (look.hair) {
        case Hair::LongWaves:
            HairCap(canvas, look, {kX - 60, 215}, 385);
            break;
        case Hair::Bob: {
            // Straight bangs, the sides down past the cheeks.
            canvas.RoundRect({kX - 165, 200, kX + 165, 322}, 60, look.hairColor);
            for (float side : {-1.0f, 1.0f})
                canvas.RoundRect({kX + side * 150 - 22, 260, kX + side * 150 + 22, 470}, 20, look.hairColor);
            HairCap(canvas, look, {kX, 300}, 330);
            break;
        }
        case Hair::Quiff:
            HairCap(canvas, look, {kX, 250}, 340);
            canvas.RotatedEllipse({kX + 25, 218}, 125, 62, -10, look.hairColor);
            for (float side : {-1.0f, 1.0f})
                canvas.RoundRect({kX + side * 140 - 11, 320, kX + side * 140 + 11, 420}, 8, look.hairColor);
            break;
        case Hair::Curls:
            HairCap(canvas, look, {kX, 265}, 345);
            // Steps of 17 degrees from 185 to 355 give eleven curls, the sixth exactly at the
            // crown (270). They overlap the cap's edge and turn its smooth outline into bumps.
            for (int degrees = 185; degrees <= 355; degrees += 17) {
                const float a = static_cast<float>(degrees) * 3.14159265f / 180.0f;
                canvas.Circle({kHead.x + (kHeadRx + 8) * std::cos(a), kHead.y + (kHeadRy + 6) * std::sin(a)},
                              40, look.hairColor);
            }
            break;
        case Hair::Puff:
            HairCap(canvas, look, {kX, 250}, 350);
            break;
        case Hair::Ponytail:
            HairCap(canvas, look, {kX + 50, 245}, 400);
            break;
    }
}

void Swimwear(Canvas& canvas, const Look& look) {
    const Rgba colour = look.swimwear;
    if (look.broad) {
        // An open summer shirt over the bare chest.
        const float half = ShoulderHalf(look);
        canvas.RoundRect(Torso(look), 140, colour);
        // The open front is painted as skin on top of the shirt, so it has to follow the shirt and
        // come before the collar that covers its upper edges.
        canvas.Polygon({{334, 712}, {426, 712}, {408, 1000}, {352, 1000}}, look.skin);
        for (float x = kX - half + 40; x < kX + half - 30; x += 64) {
            for (float y = 790; y < 1000; y += 70) {
                // Skips the columns that would land on the bare chest. With half 270 the columns
                // start at 150, and those at 342 and 406 are left out.
                if (std::abs(x - kX) > 70)
                    canvas.Circle({x, y + std::fmod(x, 35.0f)}, 11, Tint(colour, 0.45f));
            }
        }
        const std::vector<Vec> collar{{334, 712}, {296, 752}, {352, 800}};
        canvas.Polygon(collar, Shade(colour, 0.2f));
        canvas.Polygon({Mirror(collar[0]), Mirror(collar[1]), Mirror(collar[2])}, Shade(colour, 0.2f));
        return;
    }
    for (float side : {-1.0f, 1.0f}) {
        // Straps come first so that the cups cover their lower ends. Everything here lies directly
        // on the skin torso that DrawBust has already painted.
        canvas.Stroke({{kX + side * 66, 852}, {kX + side * 32, 724}}, 10, Shade(colour, 0.1f));
        canvas.Ellipse({kX + side * 68, 905}, 72, 60, colour);
        // The x values are distances from the middle, so multiplying by side mirrors the pattern.
        for (const Vec& dot : {Vec{50, 890}, Vec{88, 920}, Vec{70, 945}, Vec{100, 878}})
            canvas.Circle({kX + side * dot.x, dot.y}, 7, Tint(colour, 0.6f));
    }
    // Each cup reaches 4 units past the middle, and this disc covers the overlap.
    canvas.Circle({kX, 905}, 13, Shade(colour, 0.2f));
}

void Daywear(Canvas& canvas, const Look& look) {
    const Rgba colour = look.daywear;
    const float half = ShoulderHalf(look);
    canvas.RoundRect(Torso(look), 140, colour);
    for (float side : {-1.0f, 1.0f})
        canvas.Stroke({{kX + side * (half - 48), 770}, {kX + side * (half - 40), 1000}}, 6,
                      Shade(colour, 0.12f));
    if (look.broad) {
        // The garment has covered the base of the neck, so the neckline is opened again by
        // painting skin over it. The trim follows to cover the edge.
        canvas.Ellipse({kX, 705}, 62, 40, look.skin);
        canvas.Stroke(Curve({316, 700}, {kX, 772}, {444, 700}), 12, Shade(colour, 0.18f));
        canvas.RoundRect({kX + 80, 820, kX + 150, 880}, 8, Shade(colour, 0.1f));  // a pocket
    } else {
        canvas.Ellipse({kX, 712}, 94, 64, look.skin);
        canvas.Stroke(Curve({286, 708}, {kX, 806}, {474, 708}), 9, Shade(colour, 0.2f));
        for (float y = 860; y < 1000; y += 46)
            canvas.Stroke({{kX - half + 30, y}, {kX + half - 30, y}}, 12, Tint(colour, 0.55f));  // stripes
    }
}

void Eveningwear(Canvas& canvas, const Look& look) {
    const Rgba colour = look.eveningwear;
    const float half = ShoulderHalf(look);
    if (look.broad) {
        canvas.RoundRect(Torso(look), 140, colour);
        // The layers go from the shirt front to the tie to the lapels, each covering the edges of
        // the one before. Shirt front and tie end in the same point at y 905, where the lapels
        // nearly meet.
        canvas.Polygon({{338, 712}, {422, 712}, {kX, 905}}, Hex(0xF4F4F4));
        canvas.Polygon({{372, 742}, {388, 742}, {397, 880}, {kX, 905}, {363, 880}}, Hex(0xA4243B));
        const std::vector<Vec> lapel{{338, 712}, {296, 772}, {342, 830}, {374, 905}};
        canvas.Polygon(lapel, Shade(colour, 0.3f));
        canvas.Polygon({Mirror(lapel[0]), Mirror(lapel[1]), Mirror(lapel[2]), Mirror(lapel[3])},
                       Shade(colour, 0.3f));
        return;
    }
    // A strapless-looking gown with thin straps and a pendant.
    canvas.Polygon({{kX - half + 24, 1000},
                    {kX - half + 36, 880},
                    {312, 846},
                    {kX, 884},
                    {448, 846},
                    {kX + half - 36, 880},
                    {kX + half - 24, 1000}},
                   colour);
    for (float side : {-1.0f, 1.0f}) canvas.Stroke({{kX + side * 72, 852}, {kX + side * 96, 712}}, 7, colour);
    // The metal depends on the literal cast key, so renaming that key in Cast() would change the
    // jewellery without any compile error.
    const Rgba metal = look.key == "maya" ? Hex(0xD8DDE6) : Hex(0xE8C66A);
    canvas.Stroke(Curve({336, 732}, {kX, 806}, {424, 732}), 4, metal);
    canvas.Circle({kX, 772}, 11, metal);
    canvas.Circle({kX, 772}, 5, Tint(colour, 0.4f));
}

}  // namespace

// Unlike DrawBust, this applies no head drop: the caller sets the view for the head.
void DrawHairBehind(Canvas& canvas, const Look& look) {
    HairBehind(canvas, look);
}

void DrawHairInFront(Canvas& canvas, const Look& look) {
    HairInFront(canvas, look);
}

// Paints from back to front, so the order of the calls decides what covers what. Each shift by
// kHeadDrop is undone by its opposite, which leaves the caller's view as it was; DrawBlindfold
// relies on that when it is drawn afterwards.
void DrawBust(Canvas& canvas, const Look& look, Face face, Dress dress) {
    canvas.Translate(0, kHeadDrop);
    HairBehind(canvas, look);
    canvas.Translate(0, -kHeadDrop);
    canvas.RoundRect(Torso(look), 140, look.skin);
    const Box neck{kX - 50, 540, kX + 50, 730};
    canvas.RoundRect(neck, 40, look.skin);
    switch (dress) {
        case Dress::Swimwear:
            Swimwear(canvas, look);
            break;
        case Dress::Daywear:
            Daywear(canvas, look);
            break;
        case Dress::Eveningwear:
            Eveningwear(canvas, look);
            break;
    }
    // The shadow under the chin, on the neck only.
    canvas.Fill(
        neck,
        [=](Vec p) {
            // The larger of two signed distances is their intersection, so the shadow stays inside
            // the neck. The ellipse reaches down to 597 + 32 = 629, and the chin drawn later ends
            // at 605, which leaves 24 units of shadow in view.
            return std::max(EllipseDistance(p, {kX, 597}, 70, 32), RoundRectDistance(p, neck, 40));
        },
        Shade(look.skin, 0.14f));
    canvas.Translate(0, kHeadDrop);
    // The ears precede the head, which then hides their inner halves.
    for (float side : {-1.0f, 1.0f}) canvas.Ellipse({kX + side * 146, 410}, 22, 36, Shade(look.skin, 0.04f));
    canvas.Ellipse(kHead, kHeadRx, kHeadRy, look.skin);
    DrawFace(canvas, look, face);
    HairInFront(canvas, look);
    // Hoops go last so that they hang over the hair. Their centre at 470 puts the top of the ring
    // near the ear's lower end at 446.
    if (look.hoops) {
        for (float side : {-1.0f, 1.0f}) canvas.Ring({kX + side * 150, 470}, 26, 7, Hex(0xE8B931));
    }
    canvas.Translate(0, -kHeadDrop);
}

// Adds kHeadDrop to each y itself, since it draws in bust units with no shifted view. In head
// units the band spans 360 to 432, enough to cover even the widest eyes, which span 371 to 425.
void DrawBlindfold(Canvas& canvas) {
    const Rgba satin = Hex(0x2B2233);
    canvas.RoundRect({kX - 160, 360 + kHeadDrop, kX + 160, 432 + kHeadDrop}, 30, satin);
    canvas.Stroke(Curve({kX - 150, 380 + kHeadDrop}, {kX, 366 + kHeadDrop}, {kX + 150, 380 + kHeadDrop}), 6,
                  Alpha(Hex(0x8C6FA8), 0.6f));
    canvas.RotatedEllipse({kX + 176, 420 + kHeadDrop}, 34, 16, 30, satin);
    canvas.RotatedEllipse({kX + 180, 456 + kHeadDrop}, 12, 44, -12, satin);
}

}  // namespace art
