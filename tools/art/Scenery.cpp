/*
 * Paints one tall daytime villa scene from fixed coordinates, working from back to front. Sky,
 * sea, house, palm and deck are laid down in turn, each covering the lower edge of what lies
 * behind, and the pool and furniture come last. Cloud and Palm hold the shapes that need some
 * arithmetic; the rest is drawn directly by DrawVillaDay.
 */
#include "Pictures.h"

namespace art {
namespace {

// `at` is the middle of the flat base slab's top edge, and everything scales with size. At size 70
// the slab is 224 wide and 56 high, and the right puff rises 63 above `at`.
void Cloud(Canvas& canvas, Vec at, float size) {
    const Rgba white = Hex(0xFFFFFF, 0.92f);
    canvas.RoundRect({at.x - size * 1.6f, at.y, at.x + size * 1.6f, at.y + size * 0.8f}, size * 0.4f, white);
    canvas.Circle({at.x - size * 0.6f, at.y + size * 0.1f}, size * 0.6f, white);
    canvas.Circle({at.x + size * 0.4f, at.y - size * 0.1f}, size * 0.8f, white);
}

void Palm(Canvas& canvas, Vec base, Vec top) {
    std::vector<Vec> trunk = Curve(base, {base.x - 90, (base.y + top.y) / 2}, top);
    canvas.Stroke(trunk, 34, Hex(0x8B5E3C));
    // Bark marks on every other trunk point, 32 wide so that they stay within the 34-wide trunk.
    for (std::size_t i = 1; i < trunk.size(); i += 2)
        canvas.Stroke({{trunk[i].x - 16, trunk[i].y}, {trunk[i].x + 16, trunk[i].y + 6}}, 4, Hex(0x6E4529));
    const Rgba leaf = Hex(0x2E9E5B), dark = Hex(0x1F7A45);
    for (float degrees : {-150.0f, -110.0f, -70.0f, -30.0f, 10.0f, 40.0f, 160.0f}) {
        const float a = degrees * 3.14159265f / 180.0f;
        // Tips lie on a flattened ellipse pushed 60 down, so the leaves droop. At 10 degrees the
        // tip is about 207 right of the top and 86 below it.
        const Vec tip{top.x + 210 * std::cos(a), top.y + 150 * std::sin(a) + 60};
        // The middle control point sits 60 above the higher end, which makes the leaf arch. Only
        // the 10 and 40 degree leaves are dark.
        canvas.Stroke(Curve(top, {(top.x + tip.x) / 2, std::min(top.y, tip.y) - 60}, tip), 46,
                      degrees > 0 && degrees < 90 ? dark : leaf);
    }
    // Drawn last to cover the joint where the leaves meet.
    canvas.Circle(top, 26, Hex(0x6E4529));
}

}  // namespace

void DrawVillaDay(Canvas& canvas) {
    const float w = kScreenWidth;
    canvas.VerticalGradient({0, 0, w, 900}, 0, Hex(0x4FB3E8), Hex(0xCDEFF7));
    canvas.Circle({820, 300}, 170, Hex(0xFFFFFF, 0.3f));
    canvas.Circle({820, 300}, 96, Hex(0xFFE07A));
    Cloud(canvas, {230, 220}, 70);
    Cloud(canvas, {640, 470}, 48);
    // The sea with a far island.
    canvas.Ellipse({150, 880}, 260, 60, Hex(0x7FB89A));
    // The sea starts at 860 and hides the island below that line, leaving only its top 40 units in
    // view.
    canvas.VerticalGradient({0, 860, w, 1010}, 0, Hex(0x2A8FCB), Hex(0x56C2E6));
    for (float y = 890; y < 1000; y += 34)
        canvas.Stroke({{80 + y * 0.3f, y}, {200 + y * 0.3f, y}}, 5, Hex(0xFFFFFF, 0.45f));
    // The villa: two white blocks, glass and a pergola.
    canvas.RoundRect({60, 600, 700, 1030}, 12, Hex(0xF7F3EA));
    canvas.RoundRect({180, 490, 520, 610}, 10, Hex(0xEDE6D8));
    canvas.RoundRect({40, 585, 720, 612}, 6, Hex(0xD8CFC0));
    canvas.RoundRect({160, 476, 540, 496}, 6, Hex(0xD8CFC0));
    for (float x : {110.0f, 290.0f, 470.0f}) {
        canvas.RoundRect({x, 680, x + 150, 1000}, 6, Hex(0x7FC6D9));
        canvas.Polygon({{x + 20, 1000}, {x + 70, 680}, {x + 110, 680}, {x + 60, 1000}}, Hex(0xFFFFFF, 0.35f));
        canvas.RoundRectOutline({x, 680, x + 150, 1000}, 6, 8, Hex(0xB8AE9C));
    }
    for (float x = 720; x <= 1040; x += 80) canvas.Stroke({{x, 700}, {x, 1020}}, 14, Hex(0xA47A52));
    canvas.Stroke({{700, 700}, {1080, 690}}, 18, Hex(0x8E6642));
    // The palm has to come before the deck, which starts at 1010 and hides the trunk's foot.
    Palm(canvas, {980, 1060}, {900, 520});
    // The deck and the pool.
    canvas.VerticalGradient({0, 1010, w, 1920}, 0, Hex(0xE9D3B0), Hex(0xD9BC8E));
    // The gap between boards grows with y, from about 64 at the top to over 110 near the bottom,
    // so the nearer boards look wider.
    for (float y = 1060; y < 1920; y += 60 + (y - 1000) * 0.06f)
        canvas.Stroke({{0, y}, {w, y}}, 4, Hex(0xC9A874, 0.7f));
    canvas.RoundRect({90, 1090, 990, 1510}, 48, Hex(0xF7F3EA));
    canvas.VerticalGradient({120, 1120, 960, 1480}, 34, Hex(0x3CC7D9), Hex(0x1FA3C4));
    for (int i = 0; i < 7; ++i) {
        // i % 3 staggers the ripples over three rows, and the last one ends at x 922, inside the
        // water's edge at 960.
        const float x = 170 + i * 115.0f, y = 1180 + (i % 3) * 95.0f;
        canvas.Stroke(Curve({x, y}, {x + 30, y - 14}, {x + 62, y}), 6, Hex(0xFFFFFF, 0.55f));
    }
    // Two loungers and a parasol.
    for (float x : {120.0f, 640.0f}) {
        canvas.RoundRect({x, 1680, x + 320, 1760}, 28, Hex(0xFFFFFF));
        canvas.RoundRect({x + 20, 1690, x + 110, 1750}, 20, Hex(0xFF8C7A));
    }
    canvas.Stroke({{540, 1600}, {540, 1800}}, 12, Hex(0xB0B0B0));
    canvas.Polygon({{390, 1640}, {540, 1550}, {690, 1640}}, Hex(0xFF6F61));
    canvas.Polygon({{505, 1640}, {540, 1550}, {575, 1640}}, Hex(0xFFFFFF));
}

}  // namespace art
