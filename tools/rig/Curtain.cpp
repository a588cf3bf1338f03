// The scene curtain's rig: two velvet drapes that close across the screen in "in" and open
// in "out", and a heart that beats in "heart". Units are screen pixels of the portrait
// canvas, the rig's origin at the screen's middle.
#include <cmath>

#include "RigBuilder.h"
#include "Rigs.h"

namespace rig {
namespace {

using art::Box;
using art::Canvas;
using art::Hex;
using art::Vec;

constexpr float kWidth = 1080, kHeight = 1920;
constexpr float kDrape = 620;   // each drape's width: they overlap in the middle
constexpr float kTravel = 640;  // how far a drape slides to open

// A drape hanging from the top, its inner edge towards the middle.
void DrawDrape(Canvas& canvas, bool left) {
    const float x0 = left ? 0 : kWidth - kDrape, x1 = left ? kDrape : kWidth;
    const Box box{x0, -10, x1, kHeight + 10};
    const auto inside = [=](Vec p) {
        const float sway = 14 * std::sin(p.y * 0.006f);
        const float inner = left ? p.x - (x1 + sway) : (x0 + sway) - p.x;
        const float hem = p.y - (kHeight - 30 + 18 * std::sin(p.x * 0.05f));
        return std::max(inner, hem);
    };
    canvas.FillWith(box, inside, [=](Vec p) {
        // Folds: bands of light and shade across the velvet, deeper towards the top.
        const float fold = 0.5f + 0.5f * std::sin((p.x - x0) * 0.045f + 0.6f * std::sin(p.y * 0.004f));
        const art::Rgba base = art::Mix(Hex(0x8E1F4E), Hex(0xC2376F), fold);
        return art::Shade(base, 0.25f * (1 - p.y / kHeight));
    });
    // A gold fringe along the hem and a braid down the inner edge.
    const art::Rgba gold = Hex(0xE8C66A);
    for (float x = x0 + 10; x < x1 - 4; x += 22)
        canvas.Stroke(
            {{x, kHeight - 40 + 18 * std::sin(x * 0.05f)}, {x + 2, kHeight - 4 + 18 * std::sin(x * 0.05f)}},
            6, gold);
    const float edge = left ? x1 - 10 : x0 + 10;
    std::vector<Vec> braid;
    for (float y = 0; y < kHeight - 30; y += 20)
        braid.push_back({edge + (left ? -1 : 1) * 14 * std::sin(y * 0.006f), y});
    canvas.Stroke(braid, 10, gold);
}

void DrawHeart(Canvas& canvas) {
    const Vec c{kWidth / 2, 1480};
    std::vector<Vec> heart;
    for (int i = 0; i <= 72; ++i) {
        const float t = i * 2 * 3.14159265f / 72;
        const float x = 16 * std::pow(std::sin(t), 3.0f);
        const float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        heart.push_back({c.x + x * 5.2f, c.y - y * 5.2f});
    }
    canvas.Polygon(heart, Hex(0xFF5D8F));
    canvas.RotatedEllipse({c.x - 34, c.y - 30}, 18, 10, -35, Hex(0xFFFFFF, 0.7f));
}

art::Vec Screen(float x, float y) {
    return {x, y};
}

}  // namespace

bool WriteCurtainRig(const std::filesystem::path& root) {
    RigBuilder rig("Curtain", Screen(kWidth / 2, kHeight / 2), 1);
    rig.Bone("root", "", Screen(kWidth / 2, kHeight / 2));
    rig.Bone("drape_l", "root", Screen(kDrape / 2, 0));
    rig.Bone("drape_r", "root", Screen(kWidth - kDrape / 2, 0));
    rig.Bone("heart", "root", Screen(kWidth / 2, 1480));
    rig.Slot("drape_l", "drape_l", "drape_l");
    rig.Slot("drape_r", "drape_r", "drape_r");
    rig.Slot("heart", "heart", "heart");
    rig.Place("default", "drape_l", "drape_l", "drape_l", "Main", {0, -10, kDrape, kHeight + 10},
              [](Canvas& c) { DrawDrape(c, true); });
    rig.Place("default", "drape_r", "drape_r", "drape_r", "Main",
              {kWidth - kDrape, -10, kWidth, kHeight + 10}, [](Canvas& c) { DrawDrape(c, false); });
    rig.Place("default", "heart", "heart", "heart", "Main", {kWidth / 2 - 100, 1380, kWidth / 2 + 100, 1570},
              [](Canvas& c) { DrawHeart(c); });

    const auto slide = [](float from, float to) {
        return Json::array({{{"time", 0}, {"x", from}, {"y", 0}}, {{"time", 1}, {"x", to}, {"y", 0}}});
    };
    const auto fade = [](const char* from, const char* to) {
        return Json::array({{{"time", 0}, {"color", from}}, {{"time", 1}, {"color", to}}});
    };
    Json& animations = rig.Animations();
    animations["in"]["bones"] = {{"drape_l", {{"translate", slide(-kTravel, 0)}}},
                                 {"drape_r", {{"translate", slide(kTravel, 0)}}}};
    animations["in"]["slots"] = {{"heart", {{"color", fade("#FFFFFF00", "#FFFFFFFF")}}}};
    animations["out"]["bones"] = {{"drape_l", {{"translate", slide(0, -kTravel)}}},
                                  {"drape_r", {{"translate", slide(0, kTravel)}}}};
    animations["out"]["slots"] = {{"heart", {{"color", fade("#FFFFFFFF", "#FFFFFF00")}}}};
    Json beat = Json::array();
    for (auto [time, size] :
         {std::pair{0.0f, 1.0f}, {0.12f, 1.16f}, {0.26f, 1.0f}, {0.38f, 1.1f}, {0.52f, 1.0f}, {0.9f, 1.0f}})
        beat.push_back({{"time", time}, {"x", size}, {"y", size}});
    animations["heart"]["bones"] = {{"heart", {{"scale", beat}}}};
    return rig.Write(root / "Core" / "ScreenLoaderRig");
}

}  // namespace rig
