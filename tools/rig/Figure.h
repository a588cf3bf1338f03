#pragma once
// A whole standing figure in the busts' flat style, part by part, in figure units: the bust's
// units (head centre at 380, 425 once set on the neck) carried down to the feet at y 2200.
// Every part is drawn where it sits on the standing figure, so a rig cuts each one out with
// the box it gives.
#include <vector>

#include "Cast.h"
#include "Raster.h"

namespace rig {

using art::Box;
using art::Canvas;
using art::Look;
using art::Rgba;
using art::Vec;

inline constexpr float kMiddle = 380;
inline constexpr float kFeet = 2200;       // the ground: the rig's origin
inline constexpr float kHeadDrop = 45;     // the bust's head units sit this much lower
enum class Side { Left = -1, Right = 1 };  // on screen

// Where the figure bends, for the rig's bones.
struct Joints {
    Vec hip, waist, neck, head, shoulder[2], legTop[2];
};
Joints JointsOf(const Look& look);

// The skin parts.
void DrawTorso(Canvas& canvas, const Look& look);
void DrawNeck(Canvas& canvas, const Look& look);
void DrawArm(Canvas& canvas, const Look& look, Side side);
void DrawLeg(Canvas& canvas, const Look& look, Side side);
void DrawHead(Canvas& canvas, const Look& look);  // ears and head, no face

// The outline of the torso and of each leg and arm, for garments cut to the body.
std::vector<Vec> TorsoOutline(const Look& look);
std::vector<Vec> LegOutline(const Look& look, Side side);
struct ArmLine {
    Vec shoulder, elbow, wrist, hand;
    float upper, lower;  // stroke widths
};
ArmLine ArmOf(const Look& look, Side side);
float ShoulderHalf(const Look& look);

// Boxes of the parts, generous enough for any garment on them.
Box TorsoBox(const Look& look);
Box HipsBox(const Look& look);
Box LegBox(const Look& look, Side side);
Box ArmBox(const Look& look, Side side);
Box FootBox(const Look& look, Side side);
Box HeadBox();
Box FaceBox();
Box NeckBox();

}  // namespace rig
