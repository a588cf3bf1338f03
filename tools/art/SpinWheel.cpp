/*
 * Paints the prize wheel, two prize pictures and the hostess, and saves them as PNGs.
 * WriteSpinWheelPictures sets up a canvas and its scale for each, calls the drawing function and
 * stops at the first file that cannot be written. The hostess comes from the shared cast list and
 * is left out without an error if her entry is absent.
 */
#include "SpinWheel.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Cast.h"
#include "Raster.h"

namespace art {
namespace {

namespace fs = std::filesystem;
constexpr float kPi = std::numbers::pi_v<float>;

// Eight segments in a 600 x 600 design box, segment i centred i * 45 degrees clockwise
// from the top, in alternating colours with gold studs on the rim.
void DrawWheel(Canvas& canvas) {
    const Vec centre{300, 300};
    const float radius = 296;
    const Rgba colours[] = {Hex(0xE8336D), Hex(0xFFF3E0), Hex(0x8C5BD8), Hex(0xFFF3E0),
                            Hex(0x2BB3A3), Hex(0xFFF3E0), Hex(0xF08A24), Hex(0xFFF3E0)};
    for (int i = 0; i < 8; ++i) {
        std::vector<Vec> wedge{centre};
        // Half a segment back, then a quarter turn so that 0 is the top. Segment 0 runs from
        // -112.5 to -67.5 degrees, centred on -90, which is straight up.
        const float from = (static_cast<float>(i) * 45 - 22.5f - 90) * kPi / 180;
        // 25 points along the rim make the wedge's outer edge look round.
        for (int step = 0; step <= 24; ++step) {
            const float a = from + static_cast<float>(step) * (45 * kPi / 180) / 24;
            wedge.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
        }
        canvas.Polygon(wedge, colours[i]);
    }
    // The dividers need a second pass: drawn along with the wedges, each would be half covered by
    // its neighbour.
    for (int i = 0; i < 8; ++i) {
        const float a = (static_cast<float>(i) * 45 - 22.5f - 90) * kPi / 180;
        canvas.Stroke({centre, {centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}}, 6,
                      Hex(0xFFC93C));
        canvas.Circle({centre.x + (radius - 14) * std::cos(a), centre.y + (radius - 14) * std::sin(a)}, 9,
                      Hex(0xFFF8D6));
    }
    canvas.Ring(centre, radius - 3, 8, Hex(0xFFC93C));
}

// A little ghost in a 200 x 200 design box: the prize that gives nothing.
void DrawBoo(Canvas& canvas) {
    const Rgba body = Hex(0xF4F0FF);
    std::vector<Vec> shape;
    // Half a circle from the left side over the top to the right, since y points down.
    for (int step = 0; step <= 32; ++step) {
        const float a = kPi + static_cast<float>(step) * kPi / 32;
        shape.push_back({100 + 62 * std::cos(a), 92 + 62 * std::sin(a)});
    }
    // The hem runs back from x 162 to 38 in steps of 15.5, alternating between y 176 and 158. It
    // ends below the arc's start, so closing the polygon draws the left side.
    for (int wave = 0; wave <= 8; ++wave) {
        const float x = 162 - static_cast<float>(wave) * 124 / 8;
        shape.push_back({x, wave % 2 == 0 ? 176.0f : 158.0f});
    }
    canvas.Polygon(shape, Hex(0x4B1D3F, 0.25f));
    // Moving the same points up after the shadow is drawn leaves 6 units of shadow below the body.
    for (Vec& p : shape) p.y -= 6;
    canvas.Polygon(shape, body);
    canvas.Ellipse({78, 88}, 11, 15, Hex(0x4B1D3F));
    canvas.Ellipse({122, 88}, 11, 15, Hex(0x4B1D3F));
    canvas.Ellipse({100, 122}, 14, 10, Hex(0x8C5BD8));
}

// A gold star over a gem burst in a 200 x 200 design box.
void DrawJackpot(Canvas& canvas) {
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * kPi / 6;
        canvas.Stroke({{100, 100}, {100 + 94 * std::cos(a), 100 + 94 * std::sin(a)}}, 10,
                      Hex(0xFFE9A8, 0.8f));
    }
    std::vector<Vec> star;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 84.0f : 38.0f, a = -kPi / 2 + static_cast<float>(i) * kPi / 5;
        star.push_back({100 + r * std::cos(a), 106 + r * std::sin(a)});
    }
    canvas.Polygon(star, Hex(0xD9A21B));
    // Shrinks the star about its own centre, 100, 106, so the darker star shows as an even rim.
    // The top point moves from y 22 to about 37.
    for (Vec& p : star) p = {100 + (p.x - 100) * 0.82f, 106 + (p.y - 106) * 0.82f};
    canvas.Polygon(star, Hex(0xFFC93C));
    canvas.Polygon({{100, 80}, {122, 104}, {100, 132}, {78, 104}}, Hex(0xE8336D));
    canvas.Polygon({{100, 80}, {122, 104}, {100, 104}}, Hex(0xFF8FB1));
}

}  // namespace

bool WriteSpinWheelPictures(const fs::path& root) {
    const fs::path folder = root / "ui" / "spinwheel";
    const auto write = [&](const char* name, int width, int height, float scale,
                           const std::function<void(Canvas&)>& draw) {
        Canvas canvas(width, height);
        canvas.SetView(scale, 0, 0);
        draw(canvas);
        if (canvas.WritePng(folder / (std::string(name) + ".png"))) return true;
        std::fprintf(stderr, "marivane-art: cannot write %s\n", name);
        return false;
    };
    // The pointer is used after the loop, so the list behind Cast() has to outlive it. With no
    // match it stays null, the Host picture is skipped and the result can still be true.
    const Look* host = nullptr;
    for (const Look& look : Cast()) {
        if (look.key == "anna") host = &look;
    }
    return write("Wheel", 600, 600, 1, DrawWheel) && write("Boo", 200, 200, 1, DrawBoo) &&
           write("Jackpot", 200, 200, 1, DrawJackpot) &&
           (!host || write("Host", 380, 500, 0.5f,
                           [host](Canvas& c) { DrawBust(c, *host, Face::Happy, Dress::Eveningwear); }));
}

}  // namespace art
