/*
 * Draws the store's pack pictures on 200 x 200 canvases and saves them as PNGs. The three gem
 * piles differ only in the placement list given to DrawPile, while the chest and the starter box
 * are built from rounded rectangles with gems added on top. Gems are drawn through a scaled view
 * that is reset afterwards.
 */
#include "Store.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "Pictures.h"

namespace art {
namespace {

namespace fs = std::filesystem;

// One gem's scale and the canvas position of its design box's top left corner. {0.8, 20, 70}
// covers x 20 to 100 and y 70 to 150.
struct Placed {
    float scale, x, y;
};

// Gems of a 100-unit design each, placed back to front in a 200 x 200 box.
void DrawPile(Canvas& canvas, const std::vector<Placed>& gems) {
    canvas.Ellipse({100, 178}, 86, 14, Hex(0x8E1F4A, 0.18f));
    // List order is paint order, so the gems meant to stand in front go last.
    for (const Placed& gem : gems) {
        canvas.SetView(gem.scale, gem.x, gem.y);
        DrawGem(canvas);
    }
    canvas.SetView(1, 0, 0);
}

void DrawChest(Canvas& canvas) {
    canvas.Ellipse({100, 182}, 84, 12, Hex(0x4B1D3F, 0.25f));
    canvas.VerticalGradient({22, 88, 178, 176}, 14, Hex(0xC9773A), Hex(0x8A4A1E));
    canvas.VerticalGradient({18, 52, 182, 100}, 22, Hex(0xE0924A), Hex(0xB0622A));
    for (const float x : {52.0f, 148.0f}) canvas.RoundRect({x - 8, 52, x + 8, 176}, 4, Hex(0xFFC93C));
    // This band hides the seam where the lid's lower edge, at y 100, lies over the body.
    canvas.RoundRect({18, 94, 182, 106}, 4, Hex(0xFFC93C));
    canvas.RoundRect({86, 88, 114, 124}, 8, Hex(0xFFE27A));
    canvas.Circle({100, 104}, 5, Hex(0x8A4A1E));
    // These gems reach y 54 to 58 and so just overlap the lid's top edge at 52.
    for (const Placed& gem : {Placed{0.42f, 40, 14}, Placed{0.5f, 78, 4}, Placed{0.42f, 118, 16}}) {
        canvas.SetView(gem.scale, gem.x, gem.y);
        DrawGem(canvas);
    }
    canvas.SetView(1, 0, 0);
}

void DrawStarter(Canvas& canvas) {
    canvas.Ellipse({100, 180}, 80, 12, Hex(0x2A0E2E, 0.25f));
    canvas.VerticalGradient({36, 70, 164, 174}, 16, Hex(0xFF8FB1), Hex(0xE8336D));
    canvas.RoundRect({90, 70, 110, 174}, 4, Hex(0xFFF3B0));
    canvas.RoundRect({30, 56, 170, 84}, 10, Hex(0xFF5C8D));
    // The lid covers the box's ribbon from y 70 to 84, so the ribbon is drawn again on the lid.
    canvas.RoundRect({90, 56, 110, 84}, 4, Hex(0xFFE27A));
    canvas.Ellipse({76, 46}, 26, 14, Hex(0xFFE27A));
    canvas.Ellipse({124, 46}, 26, 14, Hex(0xFFE27A));
    canvas.Circle({100, 52}, 10, Hex(0xFFC93C));
    canvas.SetView(0.55f, 118, 96);
    DrawGem(canvas);
    canvas.SetView(1, 0, 0);
}

}  // namespace

bool WriteStorePictures(const fs::path& root) {
    const fs::path folder = root / "ui" / "store";
    const auto write = [&](const char* name, const std::function<void(Canvas&)>& draw) {
        Canvas canvas(200, 200);
        draw(canvas);
        if (canvas.WritePng(folder / (std::string(name) + ".png"))) return true;
        std::fprintf(stderr, "marivane-art: cannot write %s\n", name);
        return false;
    };
    // Stops at the first picture that fails; the ones before it remain written.
    return write("GemsSmall",
                 [](Canvas& c) {
                     DrawPile(c, {{1.0f, 30, 40}, {1.15f, 70, 60}});
                 }) &&
           write("GemsMedium",
                 [](Canvas& c) {
                     DrawPile(c, {{0.8f, 20, 70}, {0.8f, 100, 70}, {1.1f, 45, 20}, {0.9f, 60, 90}});
                 }) &&
           write("GemsLarge",
                 [](Canvas& c) {
                     DrawPile(c, {{0.7f, 4, 96},
                                  {0.7f, 126, 96},
                                  {0.75f, 20, 50},
                                  {0.75f, 106, 50},
                                  {0.95f, 52, 8},
                                  {0.85f, 34, 100},
                                  {0.85f, 90, 100}});
                 }) &&
           write("Starter", DrawStarter) && write("Chest", DrawChest);
}

}  // namespace art
