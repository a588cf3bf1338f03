// Big capitals drawn as strokes: the cast's name pictures and the cutscenes' titles. Each
// letter is a few strokes in a 100 x 140 cell.
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "Pictures.h"

namespace art {
namespace {

using Strokes = std::vector<std::vector<Vec>>;

const std::map<char, Strokes>& Letters() {
    static const std::map<char, Strokes> letters = {
        {'A', {{{6, 140}, {50, 0}, {94, 140}}, {{22, 92}, {78, 92}}}},
        {'C', {Curve({92, 22}, {-40, -30}, {8, 70}, 12), Curve({8, 70}, {-40, 170}, {92, 118}, 12)}},
        {'E', {{{88, 0}, {12, 0}, {12, 140}, {88, 140}}, {{12, 70}, {72, 70}}}},
        {'G',
         {Curve({92, 22}, {-40, -30}, {8, 70}, 12),
          Curve({8, 70}, {-40, 170}, {92, 118}, 12),
          {{92, 118}, {92, 76}, {56, 76}}}},
        {'H', {{{12, 0}, {12, 140}}, {{88, 0}, {88, 140}}, {{12, 70}, {88, 70}}}},
        {'L', {{{14, 0}, {14, 140}, {88, 140}}}},
        {'M', {{{8, 140}, {8, 0}, {50, 80}, {92, 0}, {92, 140}}}},
        {'N', {{{12, 140}, {12, 0}, {88, 140}, {88, 0}}}},
        {'O',
         {Curve({50, 0}, {-22, 0}, {-22, 70}, 10), Curve({-22, 70}, {-22, 140}, {50, 140}, 10),
          Curve({50, 140}, {122, 140}, {122, 70}, 10), Curve({122, 70}, {122, 0}, {50, 0}, 10)}},
        {'S',
         {Curve({88, 14}, {40, -20}, {14, 34}, 10), Curve({14, 34}, {10, 66}, {50, 70}, 10),
          Curve({50, 70}, {92, 76}, {86, 108}, 10), Curve({86, 108}, {60, 160}, {10, 126}, 10)}},
        {'Y', {{{8, 0}, {50, 70}, {92, 0}}, {{50, 70}, {50, 140}}}},
        {'Z', {{{10, 0}, {90, 0}, {10, 140}, {90, 140}}}},
    };
    return letters;
}

constexpr float kCell = 100, kGap = 34, kTall = 140;

}  // namespace

void DrawTitle(Canvas& canvas, const char* word, Rgba outline) {
    int count = 0;
    for (const char* c = word; *c; ++c) ++count;
    const float width = count * kCell + (count - 1) * kGap;
    const float scale = std::min(canvas.Height() / (kTall + 80), canvas.Width() / (width + 80));
    canvas.SetView(scale, (canvas.Width() - width * scale) / 2, (canvas.Height() - kTall * scale) / 2);
    // Outline first, then the white face over it.
    for (const auto& [thickness, colour] : {std::pair{44.0f, outline}, std::pair{24.0f, Hex(0xFFFFFF)}}) {
        float x = 0;
        for (const char* c = word; *c; ++c, x += kCell + kGap) {
            const auto found = Letters().find(*c);
            if (found == Letters().end()) continue;
            for (std::vector<Vec> stroke : found->second) {
                for (Vec& point : stroke) point.x += x;
                canvas.Stroke(stroke, thickness, colour);
            }
        }
    }
}

}  // namespace art
