/*
 * Draws five gift pictures and writes each as a square PNG with a transparent background. The
 * entry point at the end walks a table that pairs a file name with a drawing function, and gives
 * each gift its own canvas with a view that stretches the design box to the full side. Shapes are
 * blended over what is already there, so the order of calls inside a drawing function is its
 * layering, back to front.
 */
#include "ItemShop.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Raster.h"

namespace art {
namespace {

namespace fs = std::filesystem;

constexpr int kSide = 512;
// A float, so that kSide / kDesign gives 2.56 pixels a unit and not the whole number 2.
constexpr float kDesign = 200;  // every gift is drawn in a 200 x 200 box

// The shadow under a gift, spanning y 174 to 194. It has to be painted before the gift, which then
// covers its upper part.
void Floor(Canvas& canvas) {
    canvas.Ellipse({100, 184}, 70, 10, Hex(0x8E1F4A, 0.16f));
}

void DrawRose(Canvas& canvas) {
    Floor(canvas);
    canvas.Stroke(Curve({100, 182}, {92, 130}, {100, 84}), 7, Hex(0x3E8E41));
    canvas.RotatedEllipse({78, 140}, 22, 9, -30, Hex(0x4CAF50));
    canvas.RotatedEllipse({122, 124}, 22, 9, 30, Hex(0x4CAF50));
    canvas.Circle({100, 66}, 40, Hex(0xC2185B));
    canvas.Ellipse({80, 72}, 22, 28, Hex(0xD81B60));
    canvas.Ellipse({120, 72}, 22, 28, Hex(0xD81B60));
    canvas.Circle({100, 58}, 24, Hex(0xE91E63));
    canvas.Ellipse({100, 52}, 12, 14, Hex(0xF06292));
    canvas.Stroke(Curve({90, 50}, {100, 38}, {110, 50}), 3, Hex(0xAD1457));
}

void DrawChocolates(Canvas& canvas) {
    Floor(canvas);
    canvas.RoundRect({26, 70, 174, 176}, 18, Hex(0x6D2E46));
    canvas.RoundRect({34, 78, 166, 168}, 12, Hex(0xF8D7E3));
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 3; ++col) {
            // Centres fall on x 56, 100, 144 and y 102, 144. With radius 17 the pieces span 39 to
            // 161 by 85 to 161, inside the tray's 34 to 166 by 78 to 168.
            const Vec centre{56 + col * 44.0f, 102 + row * 42.0f};
            canvas.Circle(centre, 17, Hex(0x5D3A1A));
            canvas.Circle({centre.x - 5, centre.y - 5}, 6, Hex(0x8B5A2B));
        }
    }
    canvas.RoundRect({90, 24, 110, 78}, 4, Hex(0xE94F8A));
    canvas.RotatedEllipse({76, 40}, 24, 12, 20, Hex(0xE94F8A));
    canvas.RotatedEllipse({124, 40}, 24, 12, -20, Hex(0xE94F8A));
    canvas.Circle({100, 46}, 10, Hex(0xC2185B));
}

void DrawNecklace(Canvas& canvas) {
    Floor(canvas);
    std::vector<Vec> chain;
    for (int i = 0; i <= 32; ++i) {
        // Half a turn, with y growing downwards: the chain starts at (34, 40), hangs to (100, 118)
        // at i = 16 and ends at (166, 40).
        const float a = 3.14159f * static_cast<float>(i) / 32;
        chain.push_back({100 - 66 * std::cos(a), 40 + 78 * std::sin(a)});
    }
    canvas.Stroke(chain, 5, Hex(0xD9A21B));
    // Adding 2 to i, rather than taking 2 from the unsigned size, cannot wrap round on a short
    // chain.
    for (std::size_t i = 2; i + 2 < chain.size(); i += 3) canvas.Circle(chain[i], 4, Hex(0xFFE27A));
    // The heart pendant.
    canvas.Circle({88, 130}, 17, Hex(0xE94F8A));
    canvas.Circle({112, 130}, 17, Hex(0xE94F8A));
    canvas.Polygon({{72, 136}, {128, 136}, {100, 170}}, Hex(0xE94F8A));
    canvas.Circle({84, 126}, 6, Hex(0xFFB6CF));
    // Drawn last so that the loop lies over both the heart and the lowest point of the chain at
    // (100, 118).
    canvas.Ring({100, 116}, 7, 3, Hex(0xD9A21B));
}

void DrawPerfume(Canvas& canvas) {
    Floor(canvas);
    canvas.RoundRect({88, 30, 112, 58}, 6, Hex(0xD9A21B));
    canvas.RoundRect({92, 56, 108, 72}, 3, Hex(0xB8860B));
    canvas.VerticalGradient({44, 70, 156, 178}, 34, Hex(0xCDA8F0), Hex(0x8C5BD8));
    canvas.RoundRect({58, 84, 82, 150}, 12, Hex(0xFFFFFF, 0.35f));
    canvas.RoundRect({70, 112, 130, 140}, 8, Hex(0xFFF3B0));
    canvas.Circle({140, 40}, 5, Hex(0xE0C8FF));
    canvas.Circle({152, 28}, 3, Hex(0xE0C8FF));
}

void DrawShell(Canvas& canvas) {
    Floor(canvas);
    // The hinge comes first and the rim follows from left to right; the polygon closes itself from
    // the last rim point back to the hinge.
    std::vector<Vec> fan{{100, 170}};
    for (int i = 0; i <= 24; ++i) {
        const float a = 3.14159f * (0.1f + 0.8f * static_cast<float>(i) / 24);
        fan.push_back({100 - 80 * std::cos(a), 150 - 100 * std::sin(a)});
    }
    canvas.Polygon(fan, Hex(0xFFB38A));
    for (int i = 0; i <= 6; ++i) {
        const float a = 3.14159f * (0.15f + 0.7f * static_cast<float>(i) / 6);
        // Radii 74 and 92 against the fan's 80 and 100 stop the ribs short of the rim: the middle
        // one ends at (100, 58), the rim there is at y 50.
        canvas.Stroke({{100, 166}, {100 - 74 * std::cos(a), 150 - 92 * std::sin(a)}}, 4, Hex(0xE8845A));
    }
    canvas.RoundRect({80, 160, 120, 178}, 8, Hex(0xF08A5A));
}

}  // namespace

bool WriteItemShopPictures(const fs::path& book) {
    const fs::path folder = book / "ItemShops";
    const struct {
        const char* name;
        void (*draw)(Canvas&);
    } gifts[] = {{"gift_rose", DrawRose},
                 {"gift_chocolates", DrawChocolates},
                 {"gift_necklace", DrawNecklace},
                 {"gift_perfume", DrawPerfume},
                 {"gift_shell", DrawShell}};
    for (const auto& gift : gifts) {
        Canvas canvas(kSide, kSide);
        canvas.SetView(kSide / kDesign, 0, 0);
        gift.draw(canvas);
        // The first failure ends the run, and pictures written before it stay on disk.
        if (!canvas.WritePng(folder / (std::string(gift.name) + ".png"))) {
            std::fprintf(stderr, "marivane-art: cannot write %s\n", gift.name);
            return false;
        }
    }
    return true;
}

}  // namespace art
