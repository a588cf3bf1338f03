/*
 * Draws the round quest icons and two panel pieces and writes them as PNG files. An icon is a
 * coloured tile with a glyph painted over it, so the tile has to come first. The entry point sends
 * each picture through one helper that makes the canvas, sets the view for a 200-unit box, runs
 * the drawing and saves the result. Its table mixes plain functions with gift drawings built from
 * two colours, and the run ends at the first file that cannot be written.
 */
#include "Quests.h"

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
// Hex is not constexpr, so this may be filled in only during start-up; a static initialiser in
// another file must not draw with it.
const Rgba kWhite = Hex(0xFFFFFF);

// A disc in a 200 x 200 design box, lighter at the top, with a soft shadow and a rim.
void Tile(Canvas& canvas, Rgba colour) {
    // Spans y 14 to 198, so the shadow shows 6 units below the disc and still fits the box.
    canvas.Circle({100, 106}, 92, Hex(0x2A0E2E, 0.25f));
    // FillWith rather than Circle, because the colour depends on y: a 35% tint at the top edge y
    // 8, halfway at y 100, the plain colour at y 192. The clamp holds the end colours for edge
    // pixels just beyond that range.
    canvas.FillWith(
        {0, 0, 200, 200},
        [](Vec p) {
            return EllipseDistance(p, {100, 100}, 92, 92);
        },
        [&](Vec p) { return Mix(Tint(colour, 0.35f), colour, std::clamp((p.y - 8) / 184, 0.0f, 1.0f)); });
    canvas.Ring({100, 100}, 88, 6, Hex(0xFFFFFF, 0.55f));
}

void Heart(Canvas& canvas, Vec centre, float size, Rgba colour) {
    // Two circles and a triangle, all scaled by size: for size 100 the radius is 27, the top lies
    // 39 above the centre and the tip 50 below it.
    const float r = size * 0.27f;
    canvas.Circle({centre.x - size * 0.22f, centre.y - size * 0.12f}, r, colour);
    canvas.Circle({centre.x + size * 0.22f, centre.y - size * 0.12f}, r, colour);
    canvas.Polygon({{centre.x - size * 0.47f, centre.y - size * 0.02f},
                    {centre.x + size * 0.47f, centre.y - size * 0.02f},
                    {centre.x, centre.y + size * 0.5f}},
                   colour);
}

std::vector<Vec> Star(Vec centre, float outer, float inner) {
    std::vector<Vec> points;
    for (int i = 0; i < 10; ++i) {
        // Even points lie on the outer radius and odd ones on the inner, 36 degrees apart.
        // Starting at -90 degrees puts the first point straight up, since y grows downwards.
        const float r = i % 2 == 0 ? outer : inner, a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        points.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return points;
}

void Gift(Canvas& canvas, Rgba ribbon) {
    canvas.RoundRect({50, 88, 150, 160}, 8, kWhite);
    // Wider than the box and overlapping it by 4 units, so no gap shows beneath the lid.
    canvas.RoundRect({42, 66, 158, 92}, 8, kWhite);
    canvas.RoundRect({92, 66, 108, 160}, 2, ribbon);
    canvas.Ellipse({82, 56}, 20, 12, kWhite);
    canvas.Ellipse({118, 56}, 20, 12, kWhite);
    // The knot goes last to hide where the two loops meet.
    canvas.Circle({100, 62}, 9, ribbon);
}

void DrawWelcome(Canvas& c) {
    Tile(c, Hex(0xE94F8A));
    Heart(c, {100, 104}, 110, kWhite);
}

void DrawEpisodes(Canvas& c) {
    Tile(c, Hex(0x8C5BD8));
    c.Polygon({{40, 62}, {96, 72}, {96, 150}, {40, 140}}, kWhite);
    c.Polygon({{160, 62}, {104, 72}, {104, 150}, {160, 140}}, kWhite);
    // Three lines, at y 88, 106 and 124. These steps are exact in a float, so the last one passes
    // the <= test.
    for (float y = 88; y <= 124; y += 18) {
        c.Stroke({{52, y}, {86, y + 5}}, 5, Hex(0x8C5BD8, 0.5f));
        c.Stroke({{114, y + 5}, {148, y}}, 5, Hex(0x8C5BD8, 0.5f));
    }
}

void DrawRecoupling(Canvas& c) {
    Tile(c, Hex(0xF08A24));
    // The rear heart lets some of the tile through, which keeps its edge visible behind the fully
    // white front one.
    Heart(c, {80, 96}, 80, Hex(0xFFFFFF, 0.8f));
    Heart(c, {122, 114}, 80, kWhite);
}

void DrawChangeClothes(Canvas& c) {
    Tile(c, Hex(0x2BB3A3));
    c.Polygon({{82, 40}, {118, 40}, {124, 84}, {160, 160}, {40, 160}, {76, 84}}, kWhite);
    c.Stroke({{78, 84}, {122, 84}}, 6, Hex(0x2BB3A3, 0.6f));
}

void DrawCatchemAll(Canvas& c) {
    Tile(c, Hex(0xD9A21B));
    c.Polygon(Star({100, 104}, 66, 28), kWhite);
}

void DrawDefault(Canvas& c) {
    Tile(c, Hex(0x6F6A8A));
    c.Polygon(Star({100, 104}, 56, 24), Hex(0xFFFFFF, 0.9f));
}

// The claimed stamp: a tilted green ring with a tick.
void DrawClaimedStamp(Canvas& c) {
    c.Ring({100, 100}, 84, 10, Hex(0x2E9E5B));
    c.Ring({100, 100}, 66, 4, Hex(0x2E9E5B, 0.7f));
    c.Stroke({{62, 102}, {90, 130}, {142, 70}}, 18, Hex(0x2E9E5B));
}

// The toast's completion tick: a green disc with a white tick.
void DrawTick(Canvas& c) {
    // Laid out in a 100-unit box, unlike the other drawings here, so the caller has to set a
    // matching view.
    c.Circle({50, 50}, 46, Hex(0x2E9E5B));
    c.Stroke({{28, 52}, {44, 68}, {74, 34}}, 10, kWhite);
}

}  // namespace

bool WriteQuestPictures(const fs::path& root) {
    const auto write = [](const fs::path& file, int size, const std::function<void(Canvas&)>& draw) {
        Canvas canvas(size, size);
        // Scale 0.8 for a 160-pixel icon and 1 for the 200-pixel stamp. It is set before draw
        // runs, so a drawing can replace it.
        canvas.SetView(static_cast<float>(size) / 200, 0, 0);
        draw(canvas);
        if (canvas.WritePng(file)) return true;
        std::fprintf(stderr, "marivane-art: cannot write %s\n", file.string().c_str());
        return false;
    };
    const fs::path icons = root / "icons" / "quests";
    const auto gift = [](std::uint32_t colour, std::uint32_t ribbon) {
        // Copies both colours: they are parameters of the outer call, which has ended by the time
        // the picture is drawn.
        return [=](Canvas& c) {
            Tile(c, Hex(colour));
            Gift(c, Hex(ribbon));
        };
    };
    const struct {
        const char* name;
        // A std::function, because the gift drawings carry captured colours and could not be held
        // as plain function pointers.
        std::function<void(Canvas&)> draw;
    } pictures[] = {{"welcome", DrawWelcome},
                    {"episodes0", DrawEpisodes},
                    {"recoupling", DrawRecoupling},
                    {"changeclothes", DrawChangeClothes},
                    {"catchemall", DrawCatchemAll},
                    {"default", DrawDefault},
                    {"collectPink", gift(0xE94F8A, 0xC2186B)},
                    {"collectBlue", gift(0x2B7BD8, 0x1B4F9A)},
                    {"collectYellow", gift(0xE0A526, 0xB07A10)},
                    {"collectRed", gift(0xD93A3A, 0x9A1B1B)},
                    {"collectGreen", gift(0x3BAA5C, 0x1F7A3A)},
                    {"stars", gift(0x8C5BD8, 0xD9A21B)}};
    for (const auto& picture : pictures) {
        if (!write(icons / (std::string(picture.name) + ".png"), 160, picture.draw)) return false;
    }
    // The && skips the second file when the first fails.
    return write(root / "ui" / "mobile" / "Claimed.png", 200, DrawClaimedStamp) &&
           write(root / "ui" / "mobile" / "Tick.png", 100, [](Canvas& c) {
               // The helper's view would be 0.5 here and squeeze the tick into the top-left
               // quarter; scale 1 lets its 100 units fill the 100 pixels.
               c.SetView(1, 0, 0);
               DrawTick(c);
           });
}

}  // namespace art
