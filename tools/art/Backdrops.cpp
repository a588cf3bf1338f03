// The other full-screen backdrops of the sample book: the villa by night, the fire pit,
// the beach, the narrator's night sky, the placeholder, the taxi at the gate and the
// bottom panel's band.
#include <cmath>

#include "Pictures.h"

namespace art {
namespace {

constexpr float kW = kScreenWidth, kH = kScreenHeight;

// Places stars in large fixed strides wrapped by fmod, so the same count and bottom give the same
// sky on every run without a random source. With bottom 560, star 3 gets 3 * 191 + 29 = 602, which
// wraps to y 42. A bottom of zero would make fmod return NaN.
void Stars(Canvas& canvas, float bottom, int count) {
    for (int i = 0; i < count; ++i) {
        const float x = std::fmod(i * 337.0f + 53, kW), y = std::fmod(i * 191.0f + 29, bottom);
        // The remainder ties size to opacity: radii 2.5, 3.5 and 4.5 go with alphas 0.55, 0.70 and
        // 0.85, so the larger stars are also the brighter ones.
        canvas.Circle({x, y}, 2.5f + (i % 3), Hex(0xFFFFFF, 0.55f + 0.15f * (i % 3)));
    }
}

void Moon(Canvas& canvas, Vec at) {
    canvas.Circle(at, 150, Hex(0xFFF6D5, 0.18f));
    canvas.Circle(at, 86, Hex(0xFFF3C4));
    // A translucent disc shifted to the upper right dims that part of the moon and leaves a
    // brighter rim at the lower left.
    canvas.Circle({at.x + 34, at.y - 18}, 74, Hex(0x2A2350, 0.25f));
}

// The base is the middle of the flame's bottom edge, and y grows downwards. With base y 1460 and
// size 120 the outer tip is at 1460 - 216 = 1244 and the inner tip at 1460 - 144 = 1316.
void Flame(Canvas& canvas, Vec base, float size) {
    canvas.Ellipse({base.x, base.y - size * 0.2f}, size * 1.6f, size * 0.5f, Hex(0xFF9A3C, 0.18f));
    canvas.Polygon(
        {{base.x - size * 0.6f, base.y}, {base.x, base.y - size * 1.8f}, {base.x + size * 0.6f, base.y}},
        Hex(0xFF6A2B));
    canvas.Polygon({{base.x - size * 0.35f, base.y},
                    {base.x + size * 0.05f, base.y - size * 1.2f},
                    {base.x + size * 0.35f, base.y}},
                   Hex(0xFFC247));
}

void Sea(Canvas& canvas, float top, float bottom, Rgba far, Rgba near) {
    canvas.VerticalGradient({0, top, kW, bottom}, 0, far, near);
    // Each crest's x comes from its y, so neighbouring rows do not line up. A sea from 880 to 1020
    // gets rows at 910, 948 and 986, the first starting at x 60 + (6370 mod 500) = 430.
    for (float y = top + 30; y < bottom - 10; y += 38)
        canvas.Stroke({{60 + std::fmod(y * 7, 500.0f), y}, {200 + std::fmod(y * 7, 500.0f), y}}, 5,
                      Hex(0xFFFFFF, 0.35f));
}

}  // namespace

void DrawVillaNight(Canvas& canvas) {
    DrawVillaDay(canvas);
    // The day picture is dimmed as a whole, so any change to it shows here too. Stars, moon and
    // lights have to come after this veil, or they would be dimmed with it.
    canvas.RoundRect({0, 0, kW, kH}, 0, Hex(0x141238, 0.62f));
    canvas.VerticalGradient({0, 0, kW, 600}, 0, Hex(0x0B0A26, 0.9f), Hex(0x1E1A4A, 0.2f));
    Stars(canvas, 560, 60);
    Moon(canvas, {820, 260});
    for (float x : {110.0f, 290.0f, 470.0f})
        canvas.RoundRect({x, 680, x + 150, 1000}, 6, Hex(0xFFD27A, 0.55f));
    for (float x = 140; x < 1000; x += 120) canvas.Circle({x, 1560}, 14, Hex(0xFFE39A, 0.9f));
}

void DrawFirePit(Canvas& canvas) {
    canvas.VerticalGradient({0, 0, kW, 1000}, 0, Hex(0x0C0B2A), Hex(0x3A2A5C));
    Stars(canvas, 900, 80);
    Moon(canvas, {230, 300});
    // The sea begins at 880, above the lower ends of the sky (1000) and the star field (900), so
    // it has to be painted after both.
    Sea(canvas, 880, 1020, Hex(0x1A2D5A), Hex(0x2B4A7A));
    canvas.VerticalGradient({0, 1000, kW, kH}, 0, Hex(0x6B4A3A), Hex(0x3E2A22));
    // The ring of benches round the fire.
    canvas.Ellipse({540, 1450}, 470, 190, Hex(0x2A1C16));
    canvas.Ellipse({540, 1450}, 400, 150, Hex(0x8C5B3E));
    canvas.Ellipse({540, 1450}, 250, 90, Hex(0x4A3328));
    for (float x : {-120.0f, -40.0f, 40.0f, 120.0f})
        canvas.Stroke({{540 + x - 60, 1470}, {540 + x + 60, 1420}}, 26, Hex(0x5A3A24));
    // The flames follow the logs so that they stand in front of the wood.
    Flame(canvas, {540, 1460}, 120);
    Flame(canvas, {470, 1470}, 70);
    Flame(canvas, {615, 1470}, 80);
    for (float x : {160.0f, 920.0f}) {
        canvas.Stroke({{x, 1000}, {x, 1240}}, 12, Hex(0x2A1C16));
        canvas.Circle({x, 990}, 30, Hex(0xFFC86B, 0.9f));
        canvas.Circle({x, 990}, 70, Hex(0xFFC86B, 0.2f));
    }
}

void DrawBeach(Canvas& canvas) {
    canvas.VerticalGradient({0, 0, kW, 900}, 0, Hex(0x3FA9E6), Hex(0xBFE9F6));
    canvas.Circle({260, 280}, 110, Hex(0xFFE58A));
    canvas.Circle({260, 280}, 190, Hex(0xFFFFFF, 0.25f));
    Sea(canvas, 860, 1180, Hex(0x1C8CC4), Hex(0x4CC9E0));
    canvas.Polygon({{0, 1180}, {kW, 1120}, {kW, 1220}, {0, 1260}}, Hex(0xFFFFFF, 0.7f));
    canvas.VerticalGradient({0, 1200, kW, kH}, 0, Hex(0xF4DDA6), Hex(0xE6C27E));
    // The challenge's podium and flags.
    canvas.RoundRect({300, 1300, 780, 1420}, 20, Hex(0xFF6F91));
    canvas.RoundRect({340, 1250, 740, 1310}, 16, Hex(0xFFFFFF));
    for (float x : {120.0f, 960.0f}) {
        canvas.Stroke({{x, 1100}, {x, 1500}}, 10, Hex(0x8B5E3C));
        // Each pennant points towards the middle: from the pole at 120 to x 240, and from the pole
        // at 960 to x 840.
        canvas.Polygon({{x, 1100}, {x + (x < 540 ? 120.0f : -120.0f), 1140}, {x, 1180}}, Hex(0xFFB03B));
    }
    for (int i = 0; i < 9; ++i) canvas.Circle({100.0f + i * 110, 1700.0f + (i % 2) * 60}, 10, Hex(0xD9B26E));
}

void DrawNarratorNight(Canvas& canvas) {
    canvas.VerticalGradient({0, 0, kW, kH}, 0, Hex(0x07061E), Hex(0x3B2A66));
    Stars(canvas, 1500, 140);
    Moon(canvas, {540, 620});
    // The hill's top is at 1950 - 330 = 1620, clear of the star field that ends at 1500.
    canvas.Ellipse({540, 1950}, 900, 330, Hex(0x0F0C2C));
}

void DrawPlaceholder(Canvas& canvas) {
    canvas.VerticalGradient({0, 0, kW, kH}, 0, Hex(0xFFB5C8), Hex(0x8E7CE0));
    canvas.Circle({540, 760}, 260, Hex(0xFFFFFF, 0.18f));
    canvas.Circle({540, 760}, 150, Hex(0xFFFFFF, 0.22f));
}

void DrawGateAtSunset(Canvas& canvas) {
    canvas.VerticalGradient({0, 0, kW, 1050}, 0, Hex(0x5B3E8E), Hex(0xFFB07A));
    canvas.Circle({540, 980}, 200, Hex(0xFFD36E));
    // Starting at the sun's centre height, the sea hides its lower half; what would reach below
    // 1100 is covered by the ground.
    Sea(canvas, 980, 1100, Hex(0xE0866A), Hex(0x8E5A8E));
    canvas.VerticalGradient({0, 1100, kW, kH}, 0, Hex(0x6E6A78), Hex(0x3E3A48));
    // The gate: two pillars, the arch and the sign.
    for (float x : {150.0f, 850.0f}) canvas.RoundRect({x, 700, x + 80, 1250}, 10, Hex(0xF7F3EA));
    // The arch ends at x 190 and 890, the centre lines of the two 80-wide pillars.
    canvas.Stroke(Curve({190, 720}, {540, 520}, {890, 720}), 30, Hex(0xF7F3EA));
    canvas.RoundRect({330, 600, 750, 700}, 18, Hex(0xE94F8A));
    // The taxi.
    canvas.RoundRect({180, 1380, 900, 1600}, 50, Hex(0xFFC52E));
    // The cabin overlaps the body by 40 units in the same colour, so the two join without a seam.
    canvas.RoundRect({300, 1260, 760, 1420}, 60, Hex(0xFFC52E));
    canvas.RoundRect({340, 1290, 520, 1400}, 20, Hex(0x9ED8EE));
    canvas.RoundRect({545, 1290, 720, 1400}, 20, Hex(0x9ED8EE));
    canvas.RoundRect({470, 1220, 590, 1262}, 10, Hex(0x2B2B2B));
    for (float x : {320.0f, 760.0f}) {
        canvas.Circle({x, 1610}, 80, Hex(0x222222));
        canvas.Circle({x, 1610}, 36, Hex(0xBDBDBD));
    }
    canvas.Circle({200, 1470}, 26, Hex(0xFFF7D0));
    canvas.Circle({880, 1470}, 26, Hex(0xFF6A4A));
}

void DrawBottomPanel(Canvas& canvas) {
    // Both stops share one colour and differ in alpha, so the band fades in without a shift of
    // hue. It takes its size from the canvas, unlike the full-screen pictures.
    canvas.VerticalGradient({0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())},
                            0, Hex(0x1B1030, 0), Hex(0x1B1030, 0.55f));
}

}  // namespace art
