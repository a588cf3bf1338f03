// The chapter chest's rig: a gilded chest whose lid springs open in "open" over a burst of
// light, and then floats over the glowing treasure in "open_idle". Units are figure units
// of a 400 by 360 box, the rig's origin at the middle of the chest's foot.
#include <cmath>

#include "RigBuilder.h"
#include "Rigs.h"

namespace rig {
namespace {

using art::Box;
using art::Canvas;
using art::Hex;
using art::Vec;

// Y grows downwards here. The lid is 12 units wider than the base on either side and reaches 11
// below its top edge (186 against 175), so the closed chest shows no gap.
constexpr Box kBase{70, 175, 330, 330};
constexpr Box kLid{58, 96, 342, 186};
const art::Rgba kGold = Hex(0xF2C75C);

// The ellipses go from the largest to the smallest, so their thin layers add up towards the
// centre: ring 6 is 190 by 130 at opacity 0.16, ring 1 is 90 by 55 at about 0.24.
void DrawGlow(Canvas& canvas) {
    for (int ring = 6; ring >= 1; --ring) {
        const float t = ring / 6.0f;
        canvas.Ellipse({200, 170}, 70 + 120 * t, 40 + 90 * t, Hex(0xFFF1B8, 0.16f + 0.1f * (1 - t)));
    }
    for (int ray = 0; ray < 10; ++ray) {
        // The angles run from 18 to about 148 degrees, negated because y grows downwards: the rays
        // fan out upwards from the glow's centre.
        const float a = -3.14159265f * (0.1f + 0.08f * ray);
        canvas.Stroke({{200, 170}, {200 + 175 * std::cos(a), 170 + 140 * std::sin(a)}}, 10,
                      Hex(0xFFF7D6, 0.55f));
    }
}

void DrawBase(Canvas& canvas) {
    canvas.VerticalGradient(kBase, 18, Hex(0xC0567E), Hex(0x7E2750));
    // Each x is a band's left edge, so the right one is inset by 28 plus the band's own width of
    // 18. The bands cover 98 to 116 and 284 to 302.
    for (float x : {kBase.x0 + 28, kBase.x1 - 46})
        canvas.RoundRect({x, kBase.y0, x + 18, kBase.y1}, 6, kGold);
    // Drawn after the bands, so that it covers their lower ends.
    canvas.RoundRect({kBase.x0, kBase.y1 - 20, kBase.x1, kBase.y1}, 8, Hex(0xD9A441));
    // The treasure peeping over the rim.
    for (int i = 0; i < 7; ++i)
        canvas.Circle({100 + 33.0f * i, kBase.y0 + 4 + 6 * std::sin(i * 1.7f)}, 17,
                      i % 2 ? Hex(0xFFD96A) : Hex(0xF6B93B));
    canvas.Circle({160, kBase.y0 - 6}, 12, Hex(0x7FE3F0));
    canvas.Circle({248, kBase.y0 - 4}, 11, Hex(0xFF7FB0));
}

void DrawLid(Canvas& canvas) {
    canvas.VerticalGradient(kLid, 40, Hex(0xD9668F), Hex(0x9C3362));
    canvas.RoundRectOutline(kLid, 40, 8, kGold);
    // The insets differ from the base's because the lid is wider, but the bands land on the same
    // 98 and 284. Change both pairs together, or the bands of the closed chest no longer line up.
    for (float x : {kLid.x0 + 40, kLid.x1 - 58})
        canvas.RoundRect({x, kLid.y0 + 4, x + 18, kLid.y1}, 6, kGold);
    canvas.RotatedEllipse({130, 120}, 48, 10, -8, Hex(0xFFFFFF, 0.35f));
}

// The plate runs from 160 to 214, across the lid's lower edge at 186, and so seems to hold the lid
// to the base.
void DrawLock(Canvas& canvas) {
    canvas.RoundRect({176, 160, 224, 214}, 12, kGold);
    canvas.Circle({200, 182}, 8, Hex(0x7E2750));
    canvas.RoundRect({197, 184, 203, 202}, 2, Hex(0x7E2750));
}

}  // namespace

bool WriteChestRig(const std::filesystem::path& root) {
    RigBuilder rig("Chest", Vec{200, 330}, 1);
    rig.Bone("root", "", Vec{200, 330});
    // Each bone sits where its part should turn or grow from: the glow at its own centre, the base
    // at its foot so that squashing keeps it on the ground, the lid at the middle of its lower
    // edge.
    rig.Bone("glow", "root", Vec{200, 170});
    rig.Bone("base", "root", Vec{200, 330});
    rig.Bone("lid", "root", Vec{200, 186});
    // As a child of the lid, the lock follows it without any movement keys of its own.
    rig.Bone("lock", "lid", Vec{200, 186});
    rig.Slot("glow", "glow", "glow");
    rig.Slot("base", "base", "base");
    rig.Slot("lid", "lid", "lid");
    rig.Slot("lock", "lock", "lock");
    // The box just holds the drawing: the outer ring spans 10 to 390 and ends at 300, and the
    // highest ray, with half its width, stays below 20.
    rig.Place("default", "glow", "glow", "glow", "Main", {10, 20, 390, 300}, DrawGlow);
    // The 24 extra units on top are for the treasure, whose highest coin reaches about 19 above
    // the base.
    rig.Place("default", "base", "base", "base", "Main", {kBase.x0, kBase.y0 - 24, kBase.x1, kBase.y1},
              DrawBase);
    rig.Place("default", "lid", "lid", "lid", "Main", kLid, DrawLid);
    rig.Place("default", "lock", "lock", "lock", "Main", {172, 156, 228, 218}, DrawLock);

    Json& animations = rig.Animations();
    const auto hidden = Json::array({{{"time", 0}, {"color", "#FFFFFF00"}}});
    // The lid first dips by 10 while the base squashes, then overshoots to 120 and 18 degrees and
    // settles at 100 and 14; y counts upwards here, unlike in the drawing. The last lid keys must
    // match the first ones of "open_idle", or the lid jumps when one follows the other.
    animations["open"]["bones"] = {{"lid",
                                    {{"translate", Json::array({{{"time", 0}, {"x", 0}, {"y", 0}},
                                                                {{"time", 0.2}, {"x", 0}, {"y", -10}},
                                                                {{"time", 0.55}, {"x", -20}, {"y", 120}},
                                                                {{"time", 0.8}, {"x", -16}, {"y", 100}}})},
                                     {"rotate", Json::array({{{"time", 0}, {"angle", 0}},
                                                             {{"time", 0.2}, {"angle", -4}},
                                                             {{"time", 0.55}, {"angle", 18}},
                                                             {{"time", 0.8}, {"angle", 14}}})}}},
                                   {"base",
                                    {{"scale", Json::array({{{"time", 0}, {"x", 1}, {"y", 1}},
                                                            {{"time", 0.2}, {"x", 1.06}, {"y", 0.92}},
                                                            {{"time", 0.45}, {"x", 0.97}, {"y", 1.05}},
                                                            {{"time", 0.7}, {"x", 1}, {"y", 1}}})}}},
                                   {"glow",
                                    {{"scale", Json::array({{{"time", 0.3}, {"x", 0.2}, {"y", 0.2}},
                                                            {{"time", 0.8}, {"x", 1.1}, {"y", 1.1}},
                                                            {{"time", 1}, {"x", 1}, {"y", 1}}})}}}};
    // The second clear key holds the light back until 0.3, when its scaling starts too; without it
    // the glow would fade in from the very beginning. The lock is gone by the same moment.
    animations["open"]["slots"] = {{"glow",
                                    {{"color", Json::array({{{"time", 0}, {"color", "#FFFFFF00"}},
                                                            {{"time", 0.3}, {"color", "#FFFFFF00"}},
                                                            {{"time", 0.8}, {"color", "#FFFFFFFF"}}})}}},
                                   {"lock",
                                    {{"color", Json::array({{{"time", 0}, {"color", "#FFFFFFFF"}},
                                                            {{"time", 0.3}, {"color", "#FFFFFF00"}}})}}}};
    // The first and last keys are equal, so the animation can repeat every 1.6 without a jump. Lid
    // and glow peak together at 0.8.
    animations["open_idle"]["bones"] = {
        {"lid",
         {{"translate", Json::array({{{"time", 0}, {"x", -16}, {"y", 100}},
                                     {{"time", 0.8}, {"x", -16}, {"y", 112}},
                                     {{"time", 1.6}, {"x", -16}, {"y", 100}}})},
          {"rotate", Json::array({{{"time", 0}, {"angle", 14}}})}}},
        {"glow",
         {{"scale", Json::array({{{"time", 0}, {"x", 1}, {"y", 1}},
                                 {{"time", 0.8}, {"x", 1.08}, {"y", 1.08}},
                                 {{"time", 1.6}, {"x", 1}, {"y", 1}}})}}}};
    // Restating both colours makes this animation look right even when "open" has not played just
    // before it.
    animations["open_idle"]["slots"] = {
        {"glow", {{"color", Json::array({{{"time", 0}, {"color", "#FFFFFFFF"}}})}}},
        {"lock", {{"color", hidden}}}};
    // The closed chest at rest: no light, the lock on.
    animations["closed"]["slots"] = {{"glow", {{"color", hidden}}}};
    return rig.Write(root / "Popups" / "ChestRig");
}

}  // namespace rig
