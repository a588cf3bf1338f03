/*
 * Paints the reward icons, glow effects and item pictures in code and saves each one as a PNG.
 * WriteRewardPictures gives each picture a fresh canvas, hands it to a drawing function and writes
 * the result, stopping at the first failure. The drawing functions share no state but that canvas,
 * and later shapes cover earlier ones, so the order of calls inside a function is its layering.
 * Item pictures that reuse a smaller design set a scaled view first and put it back to scale 1
 * afterwards.
 */
#include "Rewards.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Pictures.h"

namespace art {
namespace {

namespace fs = std::filesystem;
constexpr float kPi = std::numbers::pi_v<float>;

// Turns p about centre. With y pointing down, positive degrees turn clockwise on screen: a point 1
// to the right of the centre, turned by 90, ends up 1 below it.
Vec Rotated(Vec p, Vec centre, float degrees) {
    const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
    const Vec d{p.x - centre.x, p.y - centre.y};
    return {centre.x + d.x * c - d.y * s, centre.y + d.x * s + d.y * c};
}

// A ticket in a 100 x 100 design box, tilted: a notched stub with a perforation and a star.
void DrawTicket(Canvas& canvas) {
    const Vec centre{50, 50};
    const Box body{8, 26, 92, 74};
    // Signed distance to the ticket, negative inside. Turning the sample point by +14 into the
    // upright frame makes the ticket itself lean by -14, which is why the details below are placed
    // with -14. Taking the max with the negated notch distance cuts the two end circles out of the
    // body.
    const auto shape = [&](Vec p) {
        const Vec q = Rotated(p, centre, 14);
        const float notches = std::min(EllipseDistance(q, {8, 50}, 9, 9), EllipseDistance(q, {92, 50}, 9, 9));
        return std::max(RoundRectDistance(q, body, 9), -notches);
    };
    const Box all{0, 0, 100, 100};
    // The shadow is the same shape sampled 3 units higher, so it lands 3 units lower. It goes
    // first and the ticket covers all but its lower edge.
    canvas.Fill(
        all,
        [&](Vec p) {
            return shape({p.x, p.y - 3});
        },
        Hex(0x8E1F4A, 0.35f));
    // The gradient runs down the ticket's own upright axis, from y 26 to 74, so it tilts with the
    // ticket. Halfway, at 50, the mix is 24 / 48 = 0.5.
    canvas.FillWith(all, shape, [&](Vec p) {
        const Vec q = Rotated(p, centre, 14);
        return Mix(Hex(0xFF8FB1), Hex(0xE8336D), std::clamp((q.y - 26) / 48, 0.0f, 1.0f));
    });
    // Six perforation dots, at y 31, 38.5, 46, 53.5, 61 and 68.5.
    for (float y = 31; y <= 70; y += 7.5f)
        canvas.Circle(Rotated({68, y}, centre, -14), 2.2f, Hex(0xFFFFFF, 0.8f));
    std::vector<Vec> star;
    // Ten corners 36 degrees apart, alternating between radius 14 and 6, make five points.
    // Starting at -90 degrees puts the first point at the top before the tilt.
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 14.0f : 6.0f, a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        star.push_back(Rotated({38 + r * std::cos(a), 50 + r * std::sin(a)}, centre, -14));
    }
    canvas.Polygon(star, Hex(0xFFF3B0));
}

// The infinity sign's line: a lemniscate around the centre, reaching rx and ry.
std::vector<Vec> InfinityLine(Vec centre, float rx, float ry) {
    std::vector<Vec> points;
    // Step 96 repeats step 0, which closes the line. At t = 0 the point is rx right of the centre;
    // at steps 24 and 72 the cosine is 0, so the line crosses itself at the centre.
    for (int i = 0; i <= 96; ++i) {
        const float t = static_cast<float>(i) * 2 * kPi / 96, s = std::sin(t), d = 1 + s * s;
        points.push_back(
            {centre.x + rx * std::cos(t) / d, centre.y + 2 * ry * std::sin(t) * std::cos(t) / d});
    }
    return points;
}

// The unlimited mark, filling a 2:1 canvas.
void DrawUnlimitedMark(Canvas& canvas) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    // Sizes follow the canvas. At 100 x 50 the line reaches 40 each side of the middle and the
    // outer stroke is 10 wide, so the tips end near x 5 and 95. The thin light stroke must come
    // second to show as a highlight.
    const std::vector<Vec> line = InfinityLine({w / 2, h / 2}, w * 0.4f, h * 0.31f);
    canvas.Stroke(line, h * 0.2f, Hex(0xE8336D));
    canvas.Stroke(line, h * 0.07f, Hex(0xFF8FB1));
}

// A soft round glow with rays, behind a revealed item.
void DrawShine(Canvas& canvas) {
    // Width serves for both axes, so the canvas has to be square.
    const float size = static_cast<float>(canvas.Width());
    const Vec c{size / 2, size / 2};
    for (int i = 0; i < 12; ++i) {
        // Rays stand 30 degrees apart and open 0.12 radians to each side, about 14 degrees in all,
        // which leaves gaps slightly wider than the rays.
        const float a = static_cast<float>(i) * kPi / 6, spread = 0.12f;
        canvas.Polygon(
            {c,
             {c.x + size * 0.46f * std::cos(a - spread), c.y + size * 0.46f * std::sin(a - spread)},
             {c.x + size * 0.46f * std::cos(a + spread), c.y + size * 0.46f * std::sin(a + spread)}},
            Hex(0xFFE6A0, 0.1f));
    }
    canvas.FillWith(
        {0, 0, size, size}, [&](Vec p) { return EllipseDistance(p, c, size * 0.42f, size * 0.42f); },
        [&](Vec p) {
            // r is 0 at the centre and 1 at the rim. The squared falloff takes the opacity from
            // 0.55 through about 0.14 at half way to 0, so the glow has no hard edge.
            const float r = std::hypot(p.x - c.x, p.y - c.y) / (size * 0.42f);
            return Hex(0xFFF1C8, 0.55f * (1 - r) * (1 - r));
        });
}

// A four-pointed sparkle for the particles.
void DrawSparkle(Canvas& canvas) {
    const float size = static_cast<float>(canvas.Width()), m = size / 2;
    canvas.Circle({m, m}, size * 0.22f, Hex(0xFFFFFF, 0.35f));
    // The four tips touch the canvas edges, and the corners between them sit only a tenth of the
    // size from the middle on each axis, which keeps the arms thin.
    canvas.Polygon({{m, 0},
                    {m + size * 0.1f, m - size * 0.1f},
                    {size, m},
                    {m + size * 0.1f, m + size * 0.1f},
                    {m, size},
                    {m - size * 0.1f, m + size * 0.1f},
                    {0, m},
                    {m - size * 0.1f, m - size * 0.1f}},
                   Hex(0xFFFFFF));
}

// ---- Item pictures, each in a 200 x 200 design box ----

void DrawGemsItem(Canvas& canvas) {
    // Draws one gem at a scale, with its origin moved to x, y in canvas pixels.
    const auto gem = [&](float scale, float x, float y) {
        canvas.SetView(scale, x, y);
        DrawGem(canvas);
    };
    gem(0.95f, 8, 70);
    gem(0.95f, 97, 70);
    // The large gem goes last so that it stands in front of the two at the back.
    gem(1.25f, 38, 22);
    // Back to plain coordinates, or later shapes on this canvas would be scaled and moved too.
    canvas.SetView(1, 0, 0);
}

void DrawTicketItem(Canvas& canvas) {
    // The 100-unit ticket becomes 190 wide, leaving 5 on each side of the 200 box.
    canvas.SetView(1.9f, 5, 5);
    DrawTicket(canvas);
    canvas.SetView(1, 0, 0);
}

void DrawUnlimitedTicketsItem(Canvas& canvas) {
    DrawTicketItem(canvas);
    // The badge relies on DrawTicketItem having reset the view. Its radius of 25 is half its
    // height, which gives round ends, and the mark is centred on it at 149, 39.
    canvas.RoundRect({104, 14, 194, 64}, 25, Hex(0xFFFFFF));
    canvas.Stroke(InfinityLine({149, 39}, 34, 13), 9, Hex(0xE8336D));
}

// Draws the outline twice: a dark copy 5 units lower, then the coloured shape over it, so only a
// strip of shadow shows below. The polygon closes itself from the last point to the first.
void Garment(Canvas& canvas, const std::vector<Vec>& outline, Rgba colour) {
    std::vector<Vec> shadow;
    for (const Vec& p : outline) shadow.push_back({p.x, p.y + 5});
    canvas.Polygon(shadow, Hex(0x2A0E2E, 0.3f));
    canvas.Polygon(outline, colour);
}

void DrawShoes(Canvas& canvas) {
    // One continuous outline: the second curve starts where the first ends, at 150, 150, and the
    // listed points then run back along the sole and round the heel. Changing their order would
    // make the outline cross itself.
    std::vector<Vec> shoe = Curve({30, 120}, {80, 150}, {150, 150}, 12);
    for (const Vec& p : Curve({150, 150}, {178, 150}, {176, 168}, 8)) shoe.push_back(p);
    shoe.insert(shoe.end(), {{120, 172}, {60, 172}, {50, 172}, {46, 190}, {36, 190}, {32, 150}});
    Garment(canvas, shoe, Hex(0xE53965));
    canvas.Ellipse({160, 160}, 10, 6, Hex(0xFF9AB5));
}

void DrawBikini(Canvas& canvas) {
    const Rgba c = Hex(0x21B8C9);
    Garment(canvas, {{40, 40}, {95, 70}, {90, 100}, {40, 100}}, c);
    Garment(canvas, {{160, 40}, {105, 70}, {110, 100}, {160, 100}}, c);
    canvas.Stroke({{40, 40}, {100, 20}, {160, 40}}, 5, Hex(0x137C8A));
    Garment(canvas, {{45, 120}, {155, 120}, {120, 175}, {80, 175}}, c);
    canvas.Circle({100, 85}, 7, Hex(0xFFD34D));
}

void DrawPartywear(Canvas& canvas) {
    Garment(canvas, {{75, 20}, {125, 20}, {130, 75}, {170, 180}, {30, 180}, {70, 75}}, Hex(0x8C5BD8));
    // Three rows of three dots, each row 24 lower and 6 further right. For i = 5, column 2 of row
    // 1, the dot is at 146, 134.
    for (int i = 0; i < 9; ++i) {
        canvas.Circle({60 + static_cast<float>(i % 3) * 40 + static_cast<float>(i / 3) * 6,
                       110 + static_cast<float>(i / 3) * 24},
                      3.5f, Hex(0xFFFFFF, 0.9f));
    }
}

void DrawSleepwear(Canvas& canvas) {
    Garment(canvas,
            {{60, 30},
             {140, 30},
             {185, 70},
             {165, 95},
             {145, 80},
             {145, 180},
             {55, 180},
             {55, 80},
             {35, 95},
             {15, 70}},
            Hex(0x6FA8F0));
    canvas.Circle({100, 110}, 22, Hex(0xFFF3B0));
    // This circle has the garment's own colour and hides most of the pale one, leaving a crescent
    // at the lower left. Change both colours together.
    canvas.Circle({110, 102}, 20, Hex(0x6FA8F0));
}

void DrawEarrings(Canvas& canvas) {
    for (const float x : {65.0f, 135.0f}) {
        canvas.Ring({x, 45}, 12, 5, Hex(0xE0A526));
        canvas.Stroke({{x, 57}, {x, 95}}, 4, Hex(0xE0A526));
        // The drop starts at y 90, above the rod's end at 95, so the two overlap without a gap.
        canvas.Polygon({{x, 90}, {x + 22, 130}, {x, 165}, {x - 22, 130}}, Hex(0xE94F8A));
        canvas.Circle({x - 6, 118}, 5, Hex(0xFFFFFF, 0.8f));
    }
}

void DrawNecklace(Canvas& canvas) {
    const std::vector<Vec> chain = Curve({30, 30}, {100, 190}, {170, 30}, 18);
    canvas.Stroke(chain, 5, Hex(0xE0A526));
    // Beads sit on every other chain point and skip both ends. Writing the test as i + 1 < size
    // avoids unsigned wraparound on an empty chain.
    for (std::size_t i = 1; i + 1 < chain.size(); i += 2) canvas.Circle(chain[i], 6, Hex(0xFFF3B0));
    canvas.Polygon({{100, 112}, {126, 140}, {100, 180}, {74, 140}}, Hex(0xC2186B));
    // A lighter upper half over the full pendant gives it a facet.
    canvas.Polygon({{100, 112}, {126, 140}, {74, 140}}, Hex(0xF06292));
}

void DrawDaywear(Canvas& canvas) {
    Garment(canvas,
            {{70, 30},
             {130, 30},
             {185, 60},
             {165, 100},
             {145, 90},
             {145, 175},
             {55, 175},
             {55, 90},
             {35, 100},
             {15, 60}},
            Hex(0xFFB74D));
    canvas.Ellipse({100, 32}, 22, 12, Hex(0xE08A1E));
    canvas.Circle({100, 115}, 16, Hex(0xFFFFFF, 0.85f));
}

void DrawEveningwear(Canvas& canvas) {
    Garment(canvas, {{82, 15}, {118, 15}, {122, 70}, {112, 100}, {160, 190}, {40, 190}, {88, 100}, {78, 70}},
            Hex(0xB0175A));
    canvas.Stroke({{82, 70}, {118, 70}}, 5, Hex(0xFFD34D));
}

}  // namespace

bool WriteRewardPictures(const fs::path& root) {
    const fs::path folder = root / "ui" / "rewards";
    // A new canvas per picture keeps a view set by one drawing from reaching the next.
    const auto write = [](const fs::path& file, int width, int height,
                          const std::function<void(Canvas&)>& draw) {
        Canvas canvas(width, height);
        draw(canvas);
        if (canvas.WritePng(file)) return true;
        std::fprintf(stderr, "marivane-art: cannot write %s\n", file.string().c_str());
        return false;
    };
    const auto item = [&](const char* name, void (*draw)(Canvas&)) {
        return write(folder / "items" / (std::string(name) + ".png"), 200, 200, draw);
    };
    // The && chain runs in order and stops at the first false, so pictures after a failure are not
    // attempted while those already written stay on disk.
    return write(folder / "Ticket.png", 96, 96,
                 [](Canvas& c) {
                     // 0.96 fits the 100-unit ticket exactly into 96 pixels.
                     c.SetView(0.96f, 0, 0);
                     DrawTicket(c);
                 }) &&
           write(folder / "Gem.png", 96, 96,
                 [](Canvas& c) {
                     c.SetView(0.86f, 7, 4);
                     DrawGem(c);
                 }) &&
           write(folder / "Unlimited.png", 100, 50, DrawUnlimitedMark) &&
           write(folder / "Shine.png", 300, 300, DrawShine) &&
           write(folder / "Sparkle.png", 32, 32, DrawSparkle) && item("Gems", DrawGemsItem) &&
           item("Ticket", DrawTicketItem) && item("UnlimitedTickets", DrawUnlimitedTicketsItem) &&
           item("Shoes", DrawShoes) && item("Bikini", DrawBikini) && item("Partywear", DrawPartywear) &&
           item("Sleepwear", DrawSleepwear) && item("Earrings", DrawEarrings) &&
           item("Necklace", DrawNecklace) && item("Daywear", DrawDaywear) &&
           item("Eveningwear", DrawEveningwear);
}

}  // namespace art
