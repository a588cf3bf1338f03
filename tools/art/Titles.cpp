// Big capitals drawn as strokes: the cast's name pictures and the cutscenes' titles. Each
// letter is a few strokes in a 100 x 140 cell.
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "Pictures.h"

namespace art {
namespace {

using Strokes = std::vector<std::vector<Vec>>;

// Points along an ellipse round `centre` from `from` to `to` degrees (0 = right, 90 = down).
std::vector<Vec> Arc(Vec centre, float rx, float ry, float from, float to) {
    std::vector<Vec> points;
    // 25 points from one angle to the other. When `to` is smaller the arc runs backwards, so -30
    // to -270 passes -150 half way.
    for (int i = 0; i <= 24; ++i) {
        const float a = (from + (to - from) * i / 24.0f) * 3.14159265f / 180.0f;
        points.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    return points;
}

// Built once, on the first call, and shared afterwards. Only the letters listed here can be drawn.
// The two arcs of S meet at x 50, at y 70 and 68, close enough for the stroke's width to hide the
// step.
const std::map<char, Strokes>& Letters() {
    static const std::map<char, Strokes> letters = {
        {'A', {{{6, 140}, {50, 0}, {94, 140}}, {{22, 92}, {78, 92}}}},
        {'C', {Arc({56, 70}, 46, 70, 45, 315)}},
        {'E', {{{88, 0}, {12, 0}, {12, 140}, {88, 140}}, {{12, 70}, {72, 70}}}},
        {'G', {Arc({56, 70}, 46, 70, 50, 315), {{98, 104}, {98, 78}, {60, 78}}}},
        {'H', {{{12, 0}, {12, 140}}, {{88, 0}, {88, 140}}, {{12, 70}, {88, 70}}}},
        {'L', {{{14, 0}, {14, 140}, {88, 140}}}},
        {'M', {{{8, 140}, {8, 0}, {50, 80}, {92, 0}, {92, 140}}}},
        {'N', {{{12, 140}, {12, 0}, {88, 140}, {88, 0}}}},
        {'O', {Arc({50, 70}, 44, 70, 0, 360)}},
        {'S', {Arc({50, 36}, 38, 34, -30, -270), Arc({50, 104}, 40, 36, -90, 160)}},
        {'Y', {{{8, 0}, {50, 70}, {92, 0}}, {{50, 70}, {50, 140}}}},
        {'Z', {{{10, 0}, {90, 0}, {10, 140}, {90, 140}}}},
    };
    return letters;
}

constexpr float kCell = 100, kGap = 34, kTall = 140;

}  // namespace

// Fits the word into the canvas and centres it. Four letters are 4 * 100 + 3 * 34 = 502 units
// wide. The extra 80 leaves 40 on each side along the tighter axis, more than the 22 by which the
// thick stroke overhangs. An empty word draws nothing.
void DrawTitle(Canvas& canvas, const char* word, Rgba outline) {
    int count = 0;
    for (const char* c = word; *c; ++c) ++count;
    const float width = count * kCell + (count - 1) * kGap;
    const float scale = std::min(canvas.Height() / (kTall + 80), canvas.Width() / (width + 80));
    canvas.SetView(scale, (canvas.Width() - width * scale) / 2, (canvas.Height() - kTall * scale) / 2);
    // Outline first, then the white face over it.
    for (const auto& [thickness, colour] : {std::pair{44.0f, outline}, std::pair{24.0f, Hex(0xFFFFFF)}}) {
        float x = 0;
        // The step forward is in the loop header, so a character without strokes still takes up a
        // blank cell.
        for (const char* c = word; *c; ++c, x += kCell + kGap) {
            const auto found = Letters().find(*c);
            if (found == Letters().end()) continue;
            // Copied on purpose: the shift by x must not touch the shared letter table.
            for (std::vector<Vec> stroke : found->second) {
                for (Vec& point : stroke) point.x += x;
                canvas.Stroke(stroke, thickness, colour);
            }
        }
    }
}

}  // namespace art
