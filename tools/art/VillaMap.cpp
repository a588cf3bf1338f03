// The villa choice map's pictures: the wide villa by day and by night (its places: the fire
// pit on the left, the pool in the middle, the outdoor kitchen and the hideaway on the
// right), the cast's round map portraits and the place pins, one per number of members.
#include <cmath>

#include "Cast.h"
#include "Pictures.h"

namespace art {
namespace {

// Used for the full-width bands and the spread of stars. The places, paths and palms have fixed
// coordinates, so a new size would not move them.
constexpr float kSide = kVillaMapSize;

// PaletteFor fills these by position and they all have one type, so the compiler will not notice a
// swap. Change the order here and in both lists together.
struct Palette {
    Rgba skyTop, skyBottom, sea, lawn, lawnFar, deck, wall, glass, pool, poolDeep, wood, lamp;
};

Palette PaletteFor(bool night) {
    // Night does more than darken: glass turns from blue to warm yellow, so the windows look lit.
    if (night)
        return {Hex(0x1B1640), Hex(0x4A3A7A), Hex(0x23406E), Hex(0x24513F), Hex(0x1D4235), Hex(0x6B5A4A),
                Hex(0xC9C2D8), Hex(0xFFD98A), Hex(0x2FA7C9), Hex(0x1A6E9A), Hex(0x5E4030), Hex(0xFFD36B)};
    return {Hex(0x4FB3E8), Hex(0xCDEFF7), Hex(0x2A8FCB), Hex(0x7CC46A), Hex(0x6AB35B), Hex(0xE4CDA6),
            Hex(0xF7F3EA), Hex(0x7FC6D9), Hex(0x3CC7D9), Hex(0x1FA3C4), Hex(0xA47A52), Hex(0xFFF1B8)};
}

// Everything is a share of height, so one drawing serves all sizes. At height 300 the top is 60
// right of the base and the trunk is 27 thick.
void MapPalm(Canvas& canvas, Vec base, float height, const Palette& p) {
    const Vec top{base.x + height * 0.2f, base.y - height};
    canvas.Stroke(Curve(base, {base.x - height * 0.2f, base.y - height * 0.5f}, top), height * 0.09f,
                  Shade(p.wood, 0.1f));
    for (float degrees : {-160.0f, -120.0f, -60.0f, -20.0f, 20.0f, 160.0f}) {
        const float a = degrees * 3.14159265f / 180.0f;
        // The added 0.15 of height makes the leaves hang: the 20 degree tip falls about 81 below
        // the top at height 300, while the -60 degree one still rises about 46 above it.
        const Vec tip{top.x + height * 0.55f * std::cos(a),
                      top.y + height * 0.35f * std::sin(a) + height * 0.15f};
        canvas.Stroke(Curve(top, {(top.x + tip.x) / 2, std::min(top.y, tip.y) - height * 0.15f}, tip),
                      height * 0.12f, Shade(p.lawn, 0.25f));
    }
}

void StringLights(Canvas& canvas, Vec from, Vec to, const Palette& p, bool night) {
    // y points down, so the larger y is the lower end; a control point 70 below it makes the wire
    // sag.
    const std::vector<Vec> wire = Curve(from, {(from.x + to.x) / 2, std::max(from.y, to.y) + 70}, to, 12);
    canvas.Stroke(wire, 4, Hex(0x3A3030));
    for (const Vec& bulb : wire) {
        // The night glow goes under its bulb, so the bulb keeps its full colour.
        if (night) canvas.Circle(bulb, 22, Alpha(p.lamp, 0.25f));
        canvas.Circle(bulb, 9, p.lamp);
    }
}

// `at` is the middle of the bowl; the benches and the deck are placed around it.
void FirePit(Canvas& canvas, Vec at, const Palette& p, bool night) {
    canvas.Ellipse({at.x, at.y + 40}, 330, 150, Shade(p.deck, 0.05f));
    for (float x : {-230.0f, 230.0f})
        canvas.RoundRect({at.x + x - 90, at.y - 10, at.x + x + 90, at.y + 40}, 20, p.wood);
    canvas.RoundRect({at.x - 120, at.y + 110, at.x + 120, at.y + 160}, 20, p.wood);
    canvas.Ellipse(at, 120, 56, Hex(0x8D8A86));
    canvas.Ellipse(at, 90, 38, Hex(0x3A2A22));
    // The glow is painted after the benches and bowl, so it tints them, but before the flames,
    // which stay bright.
    if (night) canvas.Circle({at.x, at.y - 40}, 220, Hex(0xFF9A3C, 0.16f));
    canvas.Polygon({{at.x - 60, at.y}, {at.x - 10, at.y - 150}, {at.x + 60, at.y}}, Hex(0xFF6A2B));
    canvas.Polygon({{at.x - 30, at.y}, {at.x + 10, at.y - 95}, {at.x + 35, at.y}}, Hex(0xFFC247));
}

void Pool(Canvas& canvas, Vec at, const Palette& p) {
    canvas.RoundRect({at.x - 360, at.y - 170, at.x + 360, at.y + 170}, 80, p.wall);
    // The water is inset 30 on each side, which leaves the wall-coloured rim showing.
    canvas.VerticalGradient({at.x - 330, at.y - 140, at.x + 330, at.y + 140}, 64, p.pool, p.poolDeep);
    for (int i = 0; i < 6; ++i) {
        // Six ripples over three rows. The last starts 240 right of the middle and ends at 294,
        // inside the water's edge at 330.
        const float x = at.x - 260 + i * 100.0f, y = at.y - 70 + (i % 3) * 60.0f;
        canvas.Stroke(Curve({x, y}, {x + 26, y - 12}, {x + 54, y}), 6, Hex(0xFFFFFF, 0.5f));
    }
    for (float x : {-300.0f, 160.0f}) {
        canvas.RoundRect({at.x + x, at.y + 210, at.x + x + 150, at.y + 250}, 16, Hex(0xFFFFFF));
        canvas.RoundRect({at.x + x + 10, at.y + 215, at.x + x + 50, at.y + 245}, 12, Hex(0xFF8C7A));
    }
}

void Kitchen(Canvas& canvas, Vec at, const Palette& p, bool night) {
    canvas.Polygon({{at.x - 260, at.y - 150}, {at.x, at.y - 260}, {at.x + 260, at.y - 150}}, p.wood);
    for (float x : {-230.0f, 230.0f})
        canvas.Stroke({{at.x + x, at.y - 150}, {at.x + x, at.y + 90}}, 18, p.wood);
    canvas.RoundRect({at.x - 220, at.y - 10, at.x + 220, at.y + 90}, 14, p.wall);
    canvas.RoundRect({at.x - 230, at.y - 30, at.x + 230, at.y}, 8, Hex(0x9A8F86));
    canvas.RoundRect({at.x - 150, at.y - 80, at.x - 50, at.y - 30}, 10, Hex(0x3A3A40));
    canvas.Circle({at.x + 110, at.y - 60}, 34, Hex(0xE94F8A));
    canvas.Circle({at.x + 40, at.y - 52}, 24, Hex(0xFFC247));
    // The stools follow the counter so that they stand in front of it.
    for (float x : {-120.0f, 0.0f, 120.0f}) {
        canvas.Stroke({{at.x + x, at.y + 110}, {at.x + x, at.y + 170}}, 10, Shade(p.wood, 0.2f));
        canvas.Ellipse({at.x + x, at.y + 110}, 44, 14, Shade(p.wood, 0.1f));
    }
    // Hung between the roof's two lower corners and drawn last, in front of the rest of the
    // kitchen.
    StringLights(canvas, {at.x - 240, at.y - 150}, {at.x + 240, at.y - 150}, p, night);
}

void Hideaway(Canvas& canvas, Vec at, const Palette& p, bool night) {
    canvas.Ellipse({at.x, at.y + 120}, 260, 60, Shade(p.lawn, 0.15f));
    canvas.Polygon({{at.x - 200, at.y + 120}, {at.x, at.y - 170}, {at.x + 200, at.y + 120}}, Hex(0xF4E3C3));
    // The entrance glows in the lamp colour at night and is plain brown by day.
    canvas.Polygon({{at.x - 70, at.y + 120}, {at.x, at.y - 40}, {at.x + 70, at.y + 120}},
                   night ? Alpha(p.lamp, 0.9f) : Hex(0x7A5A44));
    canvas.Stroke({{at.x, at.y - 170}, {at.x, at.y - 230}}, 8, p.wood);
    canvas.Polygon({{at.x, at.y - 230}, {at.x + 70, at.y - 210}, {at.x, at.y - 190}}, Hex(0xE94F8A));
    for (float x : {-150.0f, 0.0f, 150.0f}) {
        const Vec flower{at.x + x, at.y + 150};
        canvas.Circle(flower, 18, Hex(0xFF7FAF));
        canvas.Circle(flower, 7, Hex(0xFFE07A));
    }
}

}  // namespace

// Paints from back to front: sky, sea, lawn, villa, paths, palms and then the places. Only the
// palette, the sky's stars and moon or sun, and the glows inside the places depend on night.
void DrawVillaMap(Canvas& canvas, bool night) {
    const Palette p = PaletteFor(night);
    canvas.VerticalGradient({0, 0, kSide, 560}, 0, p.skyTop, p.skyBottom);
    if (night) {
        for (int i = 0; i < 90; ++i) {
            // Large steps wrapped by fmod scatter the stars without a random source, so the
            // picture is the same on each run. For i = 7, y is 1366 mod 480 = 406. The limit of
            // 480 keeps star centres above the sea, which starts at 520.
            const float x = std::fmod(i * 337.0f + 53, kSide), y = std::fmod(i * 191.0f + 29, 480.0f);
            canvas.Circle({x, y}, 2.5f + (i % 3), Hex(0xFFFFFF, 0.5f + 0.15f * (i % 3)));
        }
        canvas.Circle({1650, 200}, 80, Hex(0xFFF3C4));
    } else {
        canvas.Circle({1650, 200}, 150, Hex(0xFFFFFF, 0.3f));
        canvas.Circle({1650, 200}, 90, Hex(0xFFE07A));
    }
    canvas.VerticalGradient({0, 520, kSide, 640}, 0, p.sea, Tint(p.sea, 0.2f));
    // The bands overlap, sky to 560 over sea from 520 and sea to 640 over lawn from 620, so no gap
    // can show between them.
    canvas.VerticalGradient({0, 620, kSide, kSide}, 0, p.lawnFar, p.lawn);
    // The villa itself, in the middle at the back.
    canvas.RoundRect({700, 420, 1350, 760}, 14, p.wall);
    canvas.RoundRect({820, 330, 1230, 440}, 12, Shade(p.wall, 0.06f));
    canvas.RoundRect({680, 410, 1370, 436}, 6, Shade(p.wall, 0.15f));
    for (float x : {760.0f, 930.0f, 1100.0f}) canvas.RoundRect({x, 500, x + 130, 740}, 6, p.glass);
    // Paths from the villa to every place.
    const Rgba path = Alpha(p.deck, 0.85f);
    // The path ends repeat the places' positions as separate numbers, so moving a place below
    // means moving its path too. The hideaway's path starts at the kitchen, not at the villa.
    canvas.Stroke(Curve({1020, 760}, {700, 1100}, {384, 1330}), 70, path);
    canvas.Stroke({{1020, 760}, {1024, 1050}}, 70, path);
    canvas.Stroke(Curve({1020, 760}, {1300, 850}, {1472, 960}), 60, path);
    canvas.Stroke(Curve({1472, 960}, {1700, 880}, {1770, 760}), 50, path);
    // Each entry is a base x, base y and height. The first one names the tuple type, which lets
    // the bare braces after it compile.
    for (const auto& [x, y, h] : {std::tuple{120.0f, 980.0f, 300.0f},
                                  {560.0f, 860.0f, 240.0f},
                                  {1930.0f, 980.0f, 320.0f},
                                  {1580.0f, 700.0f, 220.0f},
                                  {200.0f, 1800.0f, 360.0f},
                                  {1880.0f, 1700.0f, 340.0f}})
        MapPalm(canvas, {x, y}, h, p);
    FirePit(canvas, {384, 1387}, p, night);
    Pool(canvas, {1024, 1227}, p);
    Kitchen(canvas, {1472, 960}, p, night);
    Hideaway(canvas, {1770, 747}, p, night);
    // Darkens the foreground over what is already painted there. It starts fully transparent at
    // 1800, so no edge shows.
    canvas.VerticalGradient({0, 1800, kSide, kSide}, 0, Alpha(p.lawn, 0), Shade(p.lawn, 0.3f));
}

// Draws the portrait on a canvas of its own and pastes it in, then cuts it to a circle and adds
// the ring. The ring has to follow the mask to cover the cut edge. The radius comes from the width
// alone, so the canvas should be square.
void DrawMapPortrait(Canvas& canvas, const Look& look) {
    Canvas face(canvas.Width(), canvas.Height());
    DrawPortrait(face, look, Face::Happy, Dress::Swimwear);
    canvas.Paste(face, 0, 0);
    const float r = canvas.Width() / 2.0f;
    canvas.Mask([r](Vec p) { return EllipseDistance(p, {r, r}, r - 2, r - 2); });
    canvas.Ring({r, r}, r - 7, 10, Hex(0xFFFFFF));
}

// The round head takes its size from the width and the tip its position from the height, so the
// canvas must be taller than it is wide to leave room for the point.
void DrawGroupPin(Canvas& canvas, int members) {
    const float w = static_cast<float>(canvas.Width());
    const Vec centre{w / 2, w / 2};
    const Rgba pink = Hex(0xE94F8A);
    canvas.Ellipse({centre.x, canvas.Height() - 10.0f}, w * 0.22f, 8, Hex(0x000000, 0.25f));
    canvas.Polygon({{centre.x - w * 0.3f, centre.y + w * 0.2f},
                    {centre.x, canvas.Height() - 12.0f},
                    {centre.x + w * 0.3f, centre.y + w * 0.2f}},
                   pink);
    // The white disc hides the top of the pointer, and the smaller pink one leaves a border of
    // 0.05 of the width.
    canvas.Circle(centre, w * 0.45f, Hex(0xFFFFFF));
    canvas.Circle(centre, w * 0.4f, pink);
    // One dot a member, in a ring.
    for (int i = 0; i < members; ++i) {
        // The quarter turn back puts the first dot at the top; four members give top, right,
        // bottom and left. A single member is placed in the centre. With zero the loop does not
        // run, so nothing is divided by zero. From eight members on, neighbouring dots overlap.
        const float a = (members == 1 ? 0 : 6.2831853f * i / members) - 1.5707963f;
        const float reach = members == 1 ? 0 : w * 0.2f;
        canvas.Circle({centre.x + reach * std::cos(a), centre.y + reach * std::sin(a)}, w * 0.08f,
                      Hex(0xFFFFFF));
    }
}

}  // namespace art
