/*
 * Builds a standing figure from fixed heights and widths that mostly scale with one measure, the
 * half width of the shoulders. The outline functions and ArmOf turn a look into points, and the
 * drawing functions fill those with the skin colour. The box functions give the area to cut each
 * part from, worked out apart from the outlines, so a change to a shape may need its box changed
 * too. Nothing is kept between calls: the same look gives the same geometry, which is what lets
 * joints, skin and garments fit each other.
 */
#include "Figure.h"

#include <cmath>

#include "Face.h"

namespace rig {
namespace {

// Relies on Side's values being -1 and 1: multiplied into an offset from kMiddle, the sign lets
// one formula serve both sides.
float S(Side side) {
    return static_cast<float>(side);
}

Vec Mirror(Vec p) {
    return {2 * kMiddle - p.x, p.y};
}

// The mirrored half is added in reverse, so the points run down the left side and back up the
// right as one closed outline. In forward order the polygon would cross itself.
std::vector<Vec> Mirrored(const std::vector<Vec>& left) {
    std::vector<Vec> whole = left;
    for (auto it = left.rbegin(); it != left.rend(); ++it) whole.push_back(Mirror(*it));
    return whole;
}

void Append(std::vector<Vec>& to, const std::vector<Vec>& points) {
    to.insert(to.end(), points.begin(), points.end());
}

}  // namespace

// Slim and broad figures differ first of all here; most widths below are fractions of this value
// or offsets from it.
float ShoulderHalf(const Look& look) {
    return look.broad ? 270.0f : 228.0f;
}

// Index 0 is the left side on screen, 1 the right. The shoulder formula is the same as in ArmOf
// and must stay so, or the arm would turn about a point off its drawn end: for a broad figure the
// left one is at 380 - (270 - 52) = 162.
Joints JointsOf(const Look& look) {
    const float half = ShoulderHalf(look);
    Joints j;
    j.hip = {kMiddle, 1200};
    j.waist = {kMiddle, 1000};
    j.neck = {kMiddle, 720};
    j.head = {kMiddle, 585};
    for (Side side : {Side::Left, Side::Right}) {
        const int i = side == Side::Left ? 0 : 1;
        j.shoulder[i] = {kMiddle + S(side) * (half - 52), 770};
        j.legTop[i] = {kMiddle + S(side) * 0.42f * half, 1250};
    }
    return j;
}

// Only the left half is described, from the neck down to y 1300. A slim waist is 0.62 * 228, about
// 141 from the middle; a broad one is 0.80 * 270 = 216, slightly wider than its hips.
std::vector<Vec> TorsoOutline(const Look& look) {
    const float half = ShoulderHalf(look);
    const float waist = look.broad ? 0.80f : 0.62f, hips = look.broad ? 0.78f : 0.84f;
    std::vector<Vec> left{{kMiddle, 690}};
    Append(left,
           art::Curve({kMiddle - half + 70, 692}, {kMiddle - half + 4, 700}, {kMiddle - half, 800}, 10));
    Append(left, art::Curve({kMiddle - half + 4, 900}, {kMiddle - half + 14, 1010},
                            {kMiddle - waist * half, 1090}, 12));
    Append(left, art::Curve({kMiddle - waist * half - 8, 1140}, {kMiddle - hips * half, 1180},
                            {kMiddle - hips * half, 1250}, 10));
    left.push_back({kMiddle - hips * half + 10, 1300});
    return Mirrored(left);
}

// Goes down the outer side, across the ankle and up the inner side. The hip fractions repeat those
// of TorsoOutline so that the widths meet, and the leg starts at 1220, above the torso's end at
// 1300, so the overlap hides the seam. The inner edge ends 4 units from the middle, leaving a
// narrow gap between the legs.
std::vector<Vec> LegOutline(const Look& look, Side side) {
    const float half = ShoulderHalf(look);
    const float hips = look.broad ? 0.78f : 0.84f;
    const float knee = look.broad ? 58 : 50, ankle = look.broad ? 34 : 28;
    const float kneeX = kMiddle + S(side) * 0.38f * half, ankleX = kMiddle + S(side) * 0.34f * half;
    std::vector<Vec> points;
    points.push_back({kMiddle + S(side) * hips * half, 1220});
    Append(points, art::Curve({kMiddle + S(side) * (hips * half + 6), 1420},
                              {kneeX + S(side) * (knee + 8), 1560}, {kneeX + S(side) * knee, 1700}, 10));
    Append(points, art::Curve({kneeX + S(side) * (knee + 14), 1850}, {ankleX + S(side) * (ankle + 10), 2000},
                              {ankleX + S(side) * ankle, 2130}, 10));
    points.push_back({ankleX - S(side) * ankle, 2130});
    Append(points, art::Curve({ankleX - S(side) * (ankle + 6), 1980}, {kneeX - S(side) * (knee - 8), 1860},
                              {kneeX - S(side) * (knee - 6), 1700}, 10));
    Append(points, art::Curve({kneeX - S(side) * (knee - 2), 1500}, {kMiddle + S(side) * 8, 1420},
                              {kMiddle + S(side) * 4, 1290}, 10));
    points.push_back({kMiddle + S(side) * 4, 1220});
    return points;
}

// The arm hangs slightly outwards: elbow, wrist and hand lie 58, 74 and 76 units further out than
// the shoulder.
ArmLine ArmOf(const Look& look, Side side) {
    const float half = ShoulderHalf(look);
    ArmLine arm;
    arm.shoulder = {kMiddle + S(side) * (half - 52), 770};
    arm.elbow = {kMiddle + S(side) * (half + 6), 1050};
    arm.wrist = {kMiddle + S(side) * (half + 22), 1310};
    arm.hand = {kMiddle + S(side) * (half + 24), 1366};
    arm.upper = look.broad ? 96 : 74;
    arm.lower = look.broad ? 82 : 62;
    return arm;
}

void DrawTorso(Canvas& canvas, const Look& look) {
    canvas.Polygon(TorsoOutline(look), look.skin);
    const Rgba crease = art::Shade(look.skin, 0.12f);
    // The navel and a soft line under the chest.
    canvas.Ellipse({kMiddle, 1110}, 6, 9, crease);
    if (look.broad) {
        for (float s : {-1.0f, 1.0f})
            canvas.Stroke(
                art::Curve({kMiddle + s * 30, 900}, {kMiddle + s * 110, 930}, {kMiddle + s * 170, 880}), 5,
                art::Alpha(crease, 0.6f));
    }
}

void DrawNeck(Canvas& canvas, const Look& look) {
    const Box neck = NeckBox();
    const Box shape{kMiddle - 50, neck.y0 + 10, kMiddle + 50, neck.y1};
    canvas.RoundRect(shape, 40, look.skin);
    // The shadow under the chin, on the neck only.
    canvas.Fill(
        shape,
        [=](Vec p) {
            // The larger of two distances is negative only where both are, so this fills the
            // overlap of the chin's ellipse and the neck. The ellipse is centred at 597 and
            // reaches down to 629.
            return std::max(art::EllipseDistance(p, {kMiddle, 597 + kHeadDrop - 45}, 70, 32),
                            art::RoundRectDistance(p, shape, 40));
        },
        art::Shade(look.skin, 0.14f));
}

void DrawArm(Canvas& canvas, const Look& look, Side side) {
    const ArmLine arm = ArmOf(look, side);
    canvas.Stroke({arm.shoulder, arm.elbow}, arm.upper, look.skin);
    canvas.Stroke({arm.elbow, arm.wrist}, arm.lower, look.skin);
    const float s = S(side);
    const float w = look.broad ? 44 : 36, h = look.broad ? 60 : 52;
    canvas.Ellipse(arm.hand, w, h, look.skin);
    // The thumb: minus s puts it on the side towards the body.
    canvas.RotatedEllipse({arm.hand.x - s * (w - 6), arm.hand.y - 14}, 12, 28, s * 18, look.skin);
    // Fingers hinted by two creases.
    for (float dx : {-10.0f, 10.0f})
        canvas.Stroke({{arm.hand.x + dx, arm.hand.y + 14}, {arm.hand.x + dx, arm.hand.y + h - 8}}, 3,
                      art::Shade(look.skin, 0.16f));
}

void DrawLeg(Canvas& canvas, const Look& look, Side side) {
    canvas.Polygon(LegOutline(look, side), look.skin);
    const float half = ShoulderHalf(look);
    // The same ankle position as in LegOutline and FootBox; change all three together.
    const float ankleX = kMiddle + S(side) * 0.34f * half;
    // A bare foot, turned a little outwards.
    canvas.RotatedEllipse({ankleX + S(side) * 12, 2158}, look.broad ? 62 : 54, 26, S(side) * 8, look.skin);
    // Joins leg and foot: the leg's outline stops at 2130, while the foot's ellipse is centred at
    // 2158 and only 26 high either way.
    canvas.RoundRect({ankleX - 30, 2110, ankleX + 30, 2160}, 20, look.skin);
}

void DrawHead(Canvas& canvas, const Look& look) {
    // The numbers below are in the bust's units. The shift is undone at the end because other
    // parts drawn on the same canvas use figure units.
    canvas.Translate(0, kHeadDrop);
    for (float side : {-1.0f, 1.0f})
        canvas.Ellipse({kMiddle + side * 146, 410}, 22, 36, art::Shade(look.skin, 0.04f));
    canvas.Ellipse({kMiddle, 380}, 148, 180, look.skin);
    canvas.Translate(0, -kHeadDrop);
}

Box TorsoBox(const Look& look) {
    const float half = ShoulderHalf(look);
    return {kMiddle - half - 30, 660, kMiddle + half + 30, 1330};
}

Box HipsBox(const Look& look) {
    const float half = ShoulderHalf(look);
    return {kMiddle - half - 60, 1000, kMiddle + half + 60, 2190};
}

// Outer and inner swap places between the sides, hence the min and max: a slim left leg gives 132
// to 390, 10 units past the middle.
Box LegBox(const Look& look, Side side) {
    const float half = ShoulderHalf(look);
    const float outer = kMiddle + S(side) * (half + 20), inner = kMiddle - S(side) * 10;
    return {std::min(outer, inner), 1200, std::max(outer, inner), 2195};
}

Box ArmBox(const Look& look, Side side) {
    const float half = ShoulderHalf(look);
    const float a = kMiddle + S(side) * (half - 120), b = kMiddle + S(side) * (half + 90);
    return {std::min(a, b), 700, std::max(a, b), 1440};
}

Box FootBox(const Look& look, Side side) {
    const float half = ShoulderHalf(look);
    const float ankleX = kMiddle + S(side) * 0.34f * half;
    return {ankleX - 95, 2040, ankleX + 95, 2200};
}

Box HeadBox() {
    return {kMiddle - 260, 140, kMiddle + 260, 900};
}

// Written in the bust's units plus the drop, so it spans 345 to 625 on the figure; HeadBox is in
// figure units already.
Box FaceBox() {
    return {kMiddle - 150, 300 + kHeadDrop, kMiddle + 150, 580 + kHeadDrop};
}

// DrawNeck derives the neck's shape from this box, so changing it alters the neck itself and not
// just the area cut out.
Box NeckBox() {
    return {kMiddle - 80, 540, kMiddle + 80, 760};
}

}  // namespace rig
