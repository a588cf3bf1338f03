/*
 * Draws clothes, shoes, jewellery and steam onto a canvas in figure units, with y growing
 * downward. The Look gives the body's measures through TorsoOutline, LegOutline, ArmOf and
 * ShoulderHalf; the garment functions turn them into polygons a few units wider than the body, and
 * Cloth colours those that carry the pattern. Details follow the fill, so later strokes lie on top
 * of earlier ones. No state is kept between calls, so pieces of one garment meet only because
 * their fixed heights and colours agree. The Box functions give the area their matching drawing
 * needs and must grow with it.
 */
#include "Outfits.h"

#include <cmath>

namespace rig {
namespace {

using art::Hex;
using art::Mix;
using art::Shade;
using art::Tint;

// The side's enum value becomes a multiplier for horizontal offsets from kMiddle, so one formula
// can serve both limbs.
float S(Side side) {
    return static_cast<float>(side);
}

// The box starts inside out, so the first point sets all four edges. An empty list returns that
// inverted box, with x0 greater than x1.
Box Bounds(const std::vector<Vec>& points) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec& p : points) {
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
    }
    return box;
}

// The garment's cloth at a point: its colour with its pattern.
Rgba Cloth(const Outfit& outfit, Vec p) {
    // The colour depends only on the point's place on the canvas, not on the piece being filled. A
    // dress's bodice and skirt are filled by separate calls, yet their pattern lines up.
    switch (outfit.pattern) {
        case Pattern::Plain:
            return outfit.main;
        case Pattern::Dots: {
            // Adding 1000 keeps fmod's argument positive for coordinates above -1000, since fmod
            // of a negative number is negative and would break the repeat. Subtracting half a cell
            // puts the origin in the cell's centre: x = 34 gives 1034 mod 44 = 22, then 0, so a
            // dot's centre lies there.
            const float gx = std::fmod(p.x + 1000, 44.0f) - 22, gy = std::fmod(p.y + 1000, 44.0f) - 22;
            return std::hypot(gx, gy) < 7 ? outfit.accent : outfit.main;
        }
        case Pattern::Stripes:
            // A third of each 48-unit repeat is accent. With the offset of 1000 the accent runs
            // from y = 8 to 24 and the main colour from 24 to 56.
            return std::fmod(p.y + 1000, 48.0f) < 16 ? outfit.accent : outfit.main;
        case Pattern::Flowers: {
            // Cells are 70 units square, and every other column is moved by half a cell so the
            // flowers are staggered. At x = 0, 1000 mod 140 is 20, so that column is shifted by
            // 35; at x = 70 the remainder is 90 and it is not.
            const float cx = std::fmod(p.x + 1000, 70.0f) - 35,
                        cy =
                            std::fmod(p.y + 1000 + (std::fmod(p.x + 1000, 140.0f) < 70 ? 35 : 0), 70.0f) - 35;
            const float r = std::hypot(cx, cy), a = std::atan2(cy, cx);
            if (r < 5) return Hex(0xFFE27A);
            // The cosine of five times the angle gives five petals, with a radius between 9 and
            // 17. The centre test has to come first, because points nearer than 5 also pass this
            // one.
            return r < 13 + 4 * std::cos(5 * a) ? outfit.accent : outfit.main;
        }
        case Pattern::Sparkles: {
            // Mixing some y into the horizontal coordinate slants the columns of sparkles.
            const float gx = std::fmod(p.x * 0.9f + p.y * 0.3f + 2000, 36.0f) - 18;
            const float gy = std::fmod(p.y + 1000, 36.0f) - 18;
            const float star = std::abs(gx) * std::abs(gy);
            // The sum bounds the star to a diamond and the product pinches its sides, leaving four
            // thin points. An offset of (8, 0) passes both tests, while (4, 4) has a sum of 8 but
            // a product of 16 and falls outside.
            if (std::abs(gx) + std::abs(gy) < 9 && star < 10) return Tint(outfit.accent, 0.4f);
            // Between the stars the cloth shimmers in slow diagonal waves, with a mix weight that
            // stays between 0.35 and 0.65.
            return Mix(outfit.main, outfit.accent, 0.5f + 0.5f * std::sin(p.x * 0.05f + p.y * 0.03f) * 0.3f);
        }
    }
    // Reached only if the pattern holds a value outside the enumerators, as each case above
    // returns.
    return outfit.main;
}

// The shape comes from a distance function and the colour from Cloth, both asked per point. The
// polygon closes itself, so callers give the corners in order around the edge without repeating
// the first.
void ClothPolygon(Canvas& canvas, const std::vector<Vec>& points, const Outfit& outfit) {
    canvas.FillWith(
        Bounds(points), [&](Vec p) { return art::PolygonDistance(p, points); },
        [&](Vec p) { return Cloth(outfit, p); });
}

// Cloth with an opening (a neckline, a slit) where the body behind shows through.
template <class Opening>
void ClothPolygonWithout(Canvas& canvas, const std::vector<Vec>& points, const Outfit& outfit,
                         Opening opening) {
    // Distances are negative inside a shape, so the maximum with the negated opening subtracts it.
    // A point 20 deep in the cloth and 5 deep in the opening gets max(-20, 5) = 5 and counts as
    // outside.
    canvas.FillWith(
        Bounds(points), [&](Vec p) { return std::max(art::PolygonDistance(p, points), -opening(p)); },
        [&](Vec p) { return Cloth(outfit, p); });
}

// Depth comes first here, but the ellipse takes the width first. The returned lambda copies both
// values, since it outlives this call.
auto Neckline(float depth, float width) {
    return [=](Vec p) { return art::EllipseDistance(p, {kMiddle, 700}, width, depth); };
}

// The torso outline kept between two heights.
std::vector<Vec> TorsoBand(const Look& look, float top, float bottom) {
    // Points beyond the band are not dropped but moved onto its top or bottom edge with their x
    // unchanged. The cut edges therefore take their width from the outline's own points, not from
    // the exact width at that height. std::clamp needs top to be no greater than bottom.
    std::vector<Vec> band;
    const auto outline = TorsoOutline(look);
    // Walk the left side down and the right side up, clamped to the band.
    for (const Vec& p : outline) band.push_back({p.x, std::clamp(p.y, top, bottom)});
    return band;
}

// Garments call this to fit their waists to the body. If the left side does not cross the height,
// the result is 0 and only the caller's margin remains.
float HalfWidthAt(const Look& look, float y) {
    // The torso's half width at a height, from its outline's left side.
    const auto outline = TorsoOutline(look);
    float best = 0;
    // Only the first half of the outline is walked, so TorsoOutline has to list the left side
    // first.
    for (std::size_t i = 1; i < outline.size() / 2; ++i) {
        const Vec a = outline[i - 1], b = outline[i];
        // The product is zero or negative when the height lies between the two ends, ends
        // included. Level segments are left out because they would divide by zero below.
        if ((a.y - y) * (b.y - y) <= 0 && a.y != b.y) {
            const float t = (y - a.y) / (b.y - a.y);
            // The widest crossing wins if the side passes this height more than once. From 100
            // units out at y = 1000 to 120 at y = 1100, a height of 1050 gives t = 0.5 and a half
            // width of 110.
            best = std::max(best, kMiddle - (a.x + (b.x - a.x) * t));
        }
    }
    return best;
}

void Shine(Canvas& canvas, Vec a, Vec control, Vec b, Rgba colour) {
    canvas.Stroke(art::Curve(a, control, b), 8, art::Alpha(Tint(colour, 0.5f), 0.5f));
}

// Builds the outline in one turn: middle of the waist, down the left side, along the hem, up the
// right side. Keep that order, or the polygon crosses itself. Flare is half the width at the hem.
std::vector<Vec> Skirt(const Look& look, float top, float hem, float flare) {
    // The 6 units of ease match those DrawTop gives a dress's bodice at the waist, so the two
    // parts meet at nearly the same width.
    const float waist = HalfWidthAt(look, top) + 6;
    std::vector<Vec> left;
    left.push_back({kMiddle, top});
    left.push_back({kMiddle - waist, top});
    for (const Vec& p : art::Curve({kMiddle - waist - 10, top + 120}, {kMiddle - flare - 10, hem - 160},
                                   {kMiddle - flare, hem}, 8))
        left.push_back(p);
    // A gently waved hem.
    std::vector<Vec> shape = left;
    // Quarter-turn steps give offsets of 10, 0, -10 and 0, so twelve steps make three full waves.
    // The last one lands on (kMiddle + flare, hem), where the right side starts. The loop begins
    // at 1 because the left curve already ends at the other corner.
    for (int i = 1; i <= 12; ++i) {
        const float x = kMiddle - flare + 2 * flare * i / 12.0f;
        shape.push_back({x, hem + 10 * std::sin(i * 3.14159265f / 2)});
    }
    // Mirrors the left curve but runs from the hem upward, so the outline carries on in the same
    // direction.
    const auto right = art::Curve({kMiddle + flare, hem}, {kMiddle + flare + 10, hem - 160},
                                  {kMiddle + waist + 10, top + 120}, 8);
    shape.insert(shape.end(), right.begin(), right.end());
    shape.push_back({kMiddle + waist, top});
    return shape;
}

// The leg openings are two mirrored curves, the right one going down to the crotch and the left
// one coming back up. All heights hang from top, so the whole piece moves with it.
void Briefs(Canvas& canvas, const Look& look, const Outfit& outfit, float top) {
    const float w = HalfWidthAt(look, top) + 4;
    std::vector<Vec> shape{{kMiddle - w, top}, {kMiddle + w, top}};
    for (const Vec& p :
         art::Curve({kMiddle + w - 6, top + 40}, {kMiddle + 70, top + 90}, {kMiddle + 34, top + 118}, 8))
        shape.push_back(p);
    for (const Vec& p :
         art::Curve({kMiddle - 34, top + 118}, {kMiddle - 70, top + 90}, {kMiddle - w + 6, top + 40}, 8))
        shape.push_back(p);
    ClothPolygon(canvas, shape, outfit);
    canvas.Stroke({{kMiddle - w, top + 3}, {kMiddle + w, top + 3}}, 8, Shade(outfit.main, 0.15f));
}

// The outer corner at 1300 and the crotch at 1330 are fixed heights, while top and hem are given.
// The hem must therefore lie below 1330 for the legs to have any length; DrawBottom passes 1540 or
// 1620.
void Shorts(Canvas& canvas, const Look& look, const Outfit& outfit, float top, float hem) {
    const float w = HalfWidthAt(look, top) + 6;
    const float half = ShoulderHalf(look);
    std::vector<Vec> shape{{kMiddle - w, top}, {kMiddle + w, top}};
    shape.push_back({kMiddle + 0.86f * half + 8, 1300});
    shape.push_back({kMiddle + 0.74f * half + 6, hem});
    shape.push_back({kMiddle + 10, hem});
    shape.push_back({kMiddle, 1330});
    shape.push_back({kMiddle - 10, hem});
    shape.push_back({kMiddle - 0.74f * half - 6, hem});
    shape.push_back({kMiddle - 0.86f * half - 8, 1300});
    ClothPolygon(canvas, shape, outfit);
    canvas.Stroke({{kMiddle - w, top + 8}, {kMiddle + w, top + 8}}, 16, Shade(outfit.main, 0.2f));
    // The front seam starts below the waistband's line and stops at 1300, short of the crotch at
    // 1330.
    canvas.Stroke({{kMiddle, top + 16}, {kMiddle, 1300}}, 4, Shade(outfit.main, 0.25f));
    for (float s : {-1.0f, 1.0f})
        canvas.Stroke({{kMiddle + s * 0.8f * half, 1230}, {kMiddle + s * 0.74f * half, hem - 6}}, 10,
                      art::Alpha(outfit.accent, 0.9f));
}

// Draws only the seat of the trousers, down to about 1360. The legs are separate pieces from
// DrawTrouserLeg, so they can move on their own.
void Waistband(Canvas& canvas, const Look& look, const Outfit& outfit, float top) {
    const float w = HalfWidthAt(look, top) + 6;
    const float half = ShoulderHalf(look);
    std::vector<Vec> seat{{kMiddle - w, top},
                          {kMiddle + w, top},
                          {kMiddle + 0.86f * half + 8, 1300},
                          {kMiddle + 0.5f * half, 1360},
                          {kMiddle, 1340},
                          {kMiddle - 0.5f * half, 1360},
                          {kMiddle - 0.86f * half - 8, 1300}};
    ClothPolygon(canvas, seat, outfit);
    canvas.RoundRect({kMiddle - w, top - 4, kMiddle + w, top + 22}, 8, Shade(outfit.main, 0.2f));
    canvas.RoundRect({kMiddle - 16, top - 2, kMiddle + 16, top + 20}, 4, Hex(0xD9B45A));  // the buckle
}

// The straps lean inward as they rise, ending 30 units nearer the middle at y = 730 than at toY.
void Straps(Canvas& canvas, Rgba colour, float toY, float spread) {
    for (float s : {-1.0f, 1.0f})
        canvas.Stroke({{kMiddle + s * spread, toY}, {kMiddle + s * (spread - 30), 730}}, 9, colour);
}

}  // namespace

// These are the garments for which DrawBottom draws just a seat, so they need DrawTrouserLeg for
// both sides as well.
bool HasTrousers(const Outfit& outfit) {
    return outfit.garment == Garment::BlouseAndJeans || outfit.garment == Garment::Suit ||
           outfit.garment == Garment::PartyShirtAndJeans;
}

// DrawSleeve makes no such check and would give a sleeveless garment a short sleeve, so ask here
// first.
bool HasSleeves(const Outfit& outfit) {
    switch (outfit.garment) {
        case Garment::TeeAndSkirt:
        case Garment::BlouseAndJeans:
        case Garment::ShirtAndSwimShorts:
        case Garment::TeeAndShorts:
        case Garment::Suit:
        case Garment::PartyShirtAndJeans:
            return true;
        // A garment added to the enum without a case here counts as sleeveless.
        default:
            return false;
    }
}

// Most tops reach a little below the place where DrawBottom starts, so no skin shows at the join:
// a gown's bodice ends at 1110 and its skirt starts at 1100, a suit's jacket ends at 1320 and its
// seat starts at 1150. Change such heights in both functions together.
void DrawTop(Canvas& canvas, const Look& look, const Outfit& outfit) {
    const float half = ShoulderHalf(look);
    const Rgba edge = Shade(outfit.main, 0.2f);
    switch (outfit.garment) {
        case Garment::Bikini:
            for (float s : {-1.0f, 1.0f}) {
                canvas.Stroke({{kMiddle + s * 66, 852}, {kMiddle + s * 34, 728}}, 9, edge);
                // The curve gives the cup's upper edge; its straight lower edge is the polygon
                // closing itself at y = 930.
                const std::vector<Vec> cup =
                    art::Curve({kMiddle + s * 8, 930}, {kMiddle + s * 70, 820}, {kMiddle + s * 140, 930}, 14);
                ClothPolygon(canvas, cup, outfit);
            }
            canvas.Stroke(art::Curve({kMiddle - 150, 932}, {kMiddle, 950}, {kMiddle + 150, 932}), 8, edge);
            canvas.Circle({kMiddle, 930}, 12, outfit.accent);
            break;
        case Garment::OnePiece: {
            ClothPolygon(canvas, TorsoBand(look, 860, 1300), outfit);
            Straps(canvas, outfit.main, 870, 78);
            canvas.Stroke(art::Curve({kMiddle - half + 20, 880}, {kMiddle, 940}, {kMiddle + half - 20, 880}),
                          10, edge);
            canvas.Stroke(
                {{kMiddle - HalfWidthAt(look, 1090), 1090}, {kMiddle + HalfWidthAt(look, 1090), 1090}}, 14,
                outfit.accent);
            break;
        }
        case Garment::TeeAndSkirt:
        case Garment::TeeAndShorts: {
            ClothPolygonWithout(canvas, TorsoBand(look, 690, look.broad ? 1240 : 1110), outfit,
                                Neckline(look.broad ? 40 : 56, look.broad ? 62 : 86));
            // The trim follows the neckline cut above. Its ends stand 4 units beyond the width
            // given to Neckline, 66 for 62 and 90 for 86, so both sets of numbers have to change
            // together.
            canvas.Stroke(
                art::Curve({kMiddle - (look.broad ? 66 : 90), 706}, {kMiddle, look.broad ? 770.0f : 800.0f},
                           {kMiddle + (look.broad ? 66 : 90), 706}),
                10, edge);
            if (look.broad) canvas.RoundRect({kMiddle + 80, 820, kMiddle + 150, 890}, 8, edge);  // a pocket
            break;
        }
        case Garment::BlouseAndJeans:
        case Garment::PartyShirtAndJeans: {
            ClothPolygonWithout(canvas, TorsoBand(look, 690, 1150), outfit, Neckline(70, 46));
            for (float s : {-1.0f, 1.0f})
                canvas.Polygon({{kMiddle + s * 44, 700}, {kMiddle + s * 100, 712}, {kMiddle + s * 40, 790}},
                               Tint(outfit.main, 0.2f));
            // Six buttons, from 820 to 1120; the next would fall at 1180, past the blouse's end at
            // 1150.
            for (float y = 820; y < 1140; y += 60) canvas.Circle({kMiddle, y}, 6, Shade(outfit.main, 0.35f));
            canvas.Stroke({{kMiddle, 780}, {kMiddle, 1150}}, 3, Shade(outfit.main, 0.25f));
            break;
        }
        case Garment::Gown:
        case Garment::MiniDress:
        case Garment::Sundress: {
            // The neckline, the bodice's sides and the straps are measured from this height, so a
            // sundress sits 40 units higher as a whole. The waist stays at 1110.
            const float top = outfit.garment == Garment::Sundress ? 830 : 870;
            std::vector<Vec> bodice;
            // The upper edge is two mirrored curves that dip to meet at (kMiddle, top + 24). The
            // two waist corners follow from right to left, which closes the shape without
            // crossing.
            for (const Vec& p : art::Curve({kMiddle - HalfWidthAt(look, top) + 6, top},
                                           {kMiddle - 80, top - 50}, {kMiddle, top + 24}, 10))
                bodice.push_back(p);
            for (const Vec& p : art::Curve({kMiddle, top + 24}, {kMiddle + 80, top - 50},
                                           {kMiddle + HalfWidthAt(look, top) - 6, top}, 10))
                bodice.push_back(p);
            const float w = HalfWidthAt(look, 1110) + 6;
            bodice.push_back({kMiddle + w, 1110});
            bodice.push_back({kMiddle - w, 1110});
            ClothPolygon(canvas, bodice, outfit);
            Straps(canvas, Shade(outfit.main, 0.1f), top + 6, outfit.garment == Garment::Sundress ? 96 : 70);
            // The sash lies at y = 1100, the height where the skirt begins, and so marks the join
            // of the two pieces.
            canvas.Stroke({{kMiddle - w, 1100}, {kMiddle + w, 1100}}, 14, outfit.accent);  // a sash
            if (outfit.garment == Garment::Gown)
                canvas.Circle({kMiddle + 60, 1100}, 20, Tint(outfit.accent, 0.3f));
            break;
        }
        case Garment::ShirtAndSwimShorts: {
            // An open summer shirt over the bare chest.
            const std::vector<Vec> chest{
                {kMiddle - 46, 690}, {kMiddle + 46, 690}, {kMiddle + 30, 1260}, {kMiddle - 30, 1260}};
            // The opening ends at 1260, below the shirt's own end at 1250, so it cuts right
            // through the hem and leaves two separate fronts.
            ClothPolygonWithout(canvas, TorsoBand(look, 690, 1250), outfit,
                                [&](Vec p) { return art::PolygonDistance(p, chest); });
            for (float s : {-1.0f, 1.0f})
                canvas.Polygon({{kMiddle + s * 46, 700}, {kMiddle + s * 92, 740}, {kMiddle + s * 40, 820}},
                               edge);
            break;
        }
        case Garment::Suit: {
            ClothPolygon(canvas, TorsoBand(look, 690, 1320), outfit);
            // The layers go from the inside out: jacket, shirt front, tie, then lapels. The lapels
            // are drawn last so that they cover the slanting edges of the shirt front.
            canvas.Polygon({{kMiddle - 44, 700}, {kMiddle + 44, 700}, {kMiddle, 930}}, Hex(0xF4F4F4));
            canvas.Polygon({{kMiddle - 10, 740},
                            {kMiddle + 10, 740},
                            {kMiddle + 18, 890},
                            {kMiddle, 925},
                            {kMiddle - 18, 890}},
                           outfit.accent);
            for (float s : {-1.0f, 1.0f}) {
                canvas.Polygon({{kMiddle + s * 44, 700},
                                {kMiddle + s * 96, 770},
                                {kMiddle + s * 50, 850},
                                {kMiddle + s * 4, 960}},
                               Shade(outfit.main, 0.3f));
                // The loop over the sides is borrowed to place two buttons on the middle line, at
                // 1040 and 1120.
                canvas.Circle({kMiddle, s > 0 ? 1120.0f : 1040.0f}, 8, Shade(outfit.main, 0.45f));
            }
            canvas.RoundRect({kMiddle + 100, 840, kMiddle + 160, 856}, 4, Hex(0xF4F4F4));  // a pocket square
            break;
        }
    }
    // The highlight runs down the left flank from y = 820 to 1040, where a bikini leaves mostly
    // bare skin.
    if (outfit.garment != Garment::Bikini)
        Shine(canvas, {kMiddle - half + 40, 820}, {kMiddle - half + 30, 940}, {kMiddle - half + 60, 1040},
              outfit.main);
}

// Several garments change the outfit before passing it on, so the lower piece can have its own
// colour and no pattern. The temporary outfits list garment, main, accent and pattern in the order
// the struct declares them.
void DrawBottom(Canvas& canvas, const Look& look, const Outfit& outfit) {
    const float half = ShoulderHalf(look);
    switch (outfit.garment) {
        case Garment::Bikini:
        case Garment::OnePiece:
            Briefs(canvas, look, outfit, outfit.garment == Garment::Bikini ? 1190 : 1180);
            break;
        case Garment::TeeAndSkirt:
            // Main and accent change places, so the skirt takes the accent colour and loses the
            // tee's pattern. A tee of 0x7EC8E3 with accent 0x2B2F77 gets a plain 0x2B2F77 skirt.
            ClothPolygon(canvas, Skirt(look, 1090, 1680, half * 0.95f + 30),
                         {outfit.garment, outfit.accent, outfit.main, Pattern::Plain});
            canvas.Stroke(
                {{kMiddle - HalfWidthAt(look, 1096), 1096}, {kMiddle + HalfWidthAt(look, 1096), 1096}}, 14,
                Shade(outfit.accent, 0.2f));
            // The pleats fan out with the skirt: for x = 0.5 a line starts 0.3 of the shoulder
            // half from the middle and ends at 0.55.
            for (float x : {-0.5f, 0.0f, 0.5f})
                canvas.Stroke({{kMiddle + x * half * 0.6f, 1130}, {kMiddle + x * half * 1.1f, 1660}}, 4,
                              Shade(outfit.accent, 0.15f));
            break;
        case Garment::Gown: {
            // A slit up one side, and the fall of the silk.
            const std::vector<Vec> slit{{kMiddle + half * 0.3f, 2170},
                                        {kMiddle + half * 0.42f, 1640},
                                        {kMiddle + half * 0.56f, 2170}};
            ClothPolygonWithout(canvas, Skirt(look, 1100, 2150, half + 60), outfit,
                                [&](Vec p) { return art::PolygonDistance(p, slit); });
            // The right-hand fold at 0.7 passes outside the slit, which reaches no further than
            // 0.56 of the shoulder half.
            for (float x : {-0.6f, -0.2f, 0.7f})
                canvas.Stroke({{kMiddle + x * half * 0.5f, 1160}, {kMiddle + x * half, 2120}}, 6,
                              art::Alpha(Tint(outfit.main, 0.35f), 0.6f));
            break;
        }
        case Garment::MiniDress:
            ClothPolygon(canvas, Skirt(look, 1100, 1470, half * 0.95f + 20), outfit);
            break;
        case Garment::Sundress:
            ClothPolygon(canvas, Skirt(look, 1100, 1820, half + 10), outfit);
            break;
        case Garment::ShirtAndSwimShorts:
        case Garment::TeeAndShorts:
            // Colours are swapped as for the skirt, so the shorts are plain accent and their side
            // stripes take the top's main colour.
            Shorts(canvas, look, {outfit.garment, outfit.accent, outfit.main, Pattern::Plain}, 1140,
                   outfit.garment == Garment::TeeAndShorts ? 1620 : 1540);
            break;
        case Garment::BlouseAndJeans:
        case Garment::PartyShirtAndJeans:
        case Garment::Suit:
            // The jeans colour is repeated in DrawTrouserLeg. Both must stay equal, or the seat
            // and the legs show different blues.
            Waistband(canvas, look,
                      {outfit.garment, outfit.garment == Garment::Suit ? outfit.main : Hex(0x3D5A8C),
                       outfit.accent, Pattern::Plain},
                      outfit.garment == Garment::Suit ? 1150 : 1140);
            break;
    }
}

// Does not check the garment: whatever is not a suit gets jeans, so call it only where HasTrousers
// holds. The cloth is one flat colour, like the seat's.
void DrawTrouserLeg(Canvas& canvas, const Look& look, const Outfit& outfit, Side side) {
    const Rgba cloth = outfit.garment == Garment::Suit ? outfit.main : Hex(0x3D5A8C);
    const auto leg = LegOutline(look, side);
    // A trouser leg over the bare one: a little wider, down to the ankle.
    const Box bounds = Bounds(leg);
    // Taking 10 off the distance widens the leg evenly. The box is larger by 14 at the sides and
    // 20 at the bottom to leave room for that, but its top stays at the leg's own top.
    canvas.FillWith(
        {bounds.x0 - 14, bounds.y0, bounds.x1 + 14, bounds.y1 + 20},
        [&](Vec p) { return art::PolygonDistance(p, leg) - 10; }, [&](Vec) { return cloth; });
    const float half = ShoulderHalf(look);
    const float kneeX = kMiddle + static_cast<float>(side) * 0.38f * half;
    canvas.Stroke({{kneeX, 1320}, {kneeX + S(side) * 4, 2120}}, 4, Shade(cloth, 0.25f));  // the crease
    if (outfit.garment != Garment::Suit) {
        canvas.RoundRect({kneeX - 58, 2100, kneeX + 58, 2140}, 10, Tint(cloth, 0.15f));  // rolled hems
        for (float y : {1500.0f, 1760.0f})
            canvas.Stroke({{kneeX - 30, y}, {kneeX + 20, y + 10}}, 5, art::Alpha(Tint(cloth, 0.35f), 0.6f));
    }
}

// Builds the sleeve from round-ended segments along the arm, so it follows the pose ArmOf gives.
// Short sleeves use one segment, long ones two.
void DrawSleeve(Canvas& canvas, const Look& look, const Outfit& outfit, Side side) {
    const ArmLine arm = ArmOf(look, side);
    const bool longSleeve = outfit.garment == Garment::BlouseAndJeans || outfit.garment == Garment::Suit ||
                            outfit.garment == Garment::PartyShirtAndJeans;
    // A short sleeve ends 45% of the way from shoulder to elbow; with those at y = 800 and 1000 it
    // stops around 890, plus the rounded end.
    const Vec mid{arm.shoulder.x + (arm.elbow.x - arm.shoulder.x) * 0.45f,
                  arm.shoulder.y + (arm.elbow.y - arm.shoulder.y) * 0.45f};
    // The box comes from the shoulder and wrist only, so its 70-unit margin must also hold the
    // sleeve's thickness and any outward bend of the elbow. It expects the wrist to be below the
    // shoulder.
    canvas.FillWith(
        {std::min(arm.shoulder.x, arm.wrist.x) - 70, arm.shoulder.y - 70,
         std::max(arm.shoulder.x, arm.wrist.x) + 70, arm.wrist.y + 30},
        [&](Vec p) {
            // Half the arm's thickness plus 10 is the sleeve's radius, so an upper arm of 60 gets
            // a sleeve reaching 40 from its centre line.
            const float upper =
                art::SegmentDistance(p, arm.shoulder, longSleeve ? arm.elbow : mid) - arm.upper / 2 - 10;
            if (!longSleeve) return upper;
            // The forearm part stops 12% short of the wrist, leaving the hand free: an elbow at y
            // = 1000 and a wrist at 1200 put the cuff at 1176.
            const Vec cuff{arm.wrist.x - (arm.wrist.x - arm.elbow.x) * 0.12f,
                           arm.wrist.y - (arm.wrist.y - arm.elbow.y) * 0.12f};
            // The minimum of two distances joins the shapes, and both contain the elbow, so no gap
            // opens there when the arm bends.
            return std::min(upper, art::SegmentDistance(p, arm.elbow, cuff) - arm.lower / 2 - 8);
        },
        [&](Vec p) { return Cloth(outfit, p); });
    if (outfit.garment == Garment::Suit) {
        canvas.Stroke({{arm.wrist.x - 30, arm.wrist.y - 40}, {arm.wrist.x + 30, arm.wrist.y - 40}}, 10,
                      Hex(0xF4F4F4));
    }
}

// Heights are fixed near the bottom of the figure; only the horizontal place follows the shoulder
// width. The toe is set 18 units further than the ankle in the side's direction, so the feet turn
// outward.
void DrawShoe(Canvas& canvas, const Look& look, ShoeStyle style, Rgba colour, Side side) {
    const float half = ShoulderHalf(look);
    const float ankleX = kMiddle + S(side) * 0.34f * half;
    const float toe = ankleX + S(side) * 18;
    switch (style) {
        case ShoeStyle::Sandal:
            canvas.RotatedEllipse({toe, 2172}, look.broad ? 66 : 58, 18, S(side) * 8, Shade(colour, 0.2f));
            for (float dx : {-22.0f, 6.0f, 30.0f})
                canvas.Stroke({{toe + dx - 14, 2150}, {toe + dx + 12, 2146}}, 9, colour);
            canvas.Stroke({{ankleX - 28, 2126}, {ankleX + 28, 2126}}, 8, colour);
            break;
        case ShoeStyle::Sneaker:
            canvas.RoundRect({toe - 64, 2118, toe + 64, 2176}, 28, colour);
            // The sole is drawn after the upper and starts at 2166, covering the upper's lower
            // edge at 2176.
            canvas.RoundRect({toe - 68, 2166, toe + 68, 2190}, 10, Hex(0xF6F6F6));
            for (float dx : {-14.0f, 6.0f})
                canvas.Stroke({{toe + dx, 2128}, {toe + dx + 16, 2140}}, 5, Hex(0xFFFFFF));
            canvas.Stroke(art::Curve({toe - 50, 2160}, {toe, 2130}, {toe + 50, 2158}), 6,
                          art::Alpha(Shade(colour, 0.3f), 0.8f));
            break;
        case ShoeStyle::Heel:
            canvas.Polygon({{ankleX - 30, 2120},
                            {ankleX + 30, 2120},
                            {toe + S(side) * 60, 2178},
                            {toe + S(side) * 56, 2190},
                            {ankleX - S(side) * 20, 2170}},
                           colour);
            canvas.RoundRect({ankleX - S(side) * 34 - 7, 2150, ankleX - S(side) * 34 + 7, 2198}, 4,
                             Shade(colour, 0.3f));
            canvas.Stroke({{ankleX - 28, 2124}, {ankleX + 28, 2124}}, 7, Tint(colour, 0.3f));
            break;
        case ShoeStyle::Loafer:
            canvas.RoundRect({toe - 62, 2124, toe + 62, 2186}, 26, colour);
            canvas.Stroke(art::Curve({toe - 30, 2138}, {toe, 2150}, {toe + 30, 2138}), 6, Tint(colour, 0.3f));
            canvas.RoundRect({toe - 66, 2180, toe + 66, 2194}, 6, Shade(colour, 0.4f));
            break;
    }
}

// Style 1 is a hoop and any other number gives a drop earring. Both are mirrored about kMiddle and
// moved down with the head by kHeadDrop.
void DrawEarrings(Canvas& canvas, int style) {
    for (float s : {-1.0f, 1.0f}) {
        const Vec at{kMiddle + s * 150, 470 + kHeadDrop};
        if (style == 1) {
            canvas.Ring(at, 24, 7, Hex(0xE8B931));
        } else {
            canvas.Stroke({{at.x, at.y - 10}, {at.x, at.y + 26}}, 4, Hex(0xD8DDE6));
            canvas.Circle({at.x, at.y + 34}, 11, Hex(0x7FD6E8));
        }
    }
}

// Holds both styles: before the head's shift, the drop earring's bead ends at 470 + 34 + 11 = 515,
// within the lower edge at 540.
Box EarringsBox() {
    return {kMiddle - 190, 420 + kHeadDrop, kMiddle + 190, 540 + kHeadDrop};
}

void DrawNecklace(Canvas& canvas) {
    const Rgba metal = Hex(0xE8C66A);
    canvas.Stroke(art::Curve({kMiddle - 52, 720}, {kMiddle, 810}, {kMiddle + 52, 720}), 4, metal);
    canvas.Polygon({{kMiddle, 770}, {kMiddle + 14, 790}, {kMiddle, 812}, {kMiddle - 14, 790}}, Hex(0xE94F8A));
}

// The chain starts at 720 and the pendant ends at 812, so the box leaves about 20 units above and
// below them.
Box NecklaceBox() {
    return {kMiddle - 80, 700, kMiddle + 80, 830};
}

void DrawBracelet(Canvas& canvas, const Look& look) {
    const ArmLine arm = ArmOf(look, Side::Right);
    // The band is 4 units wider than the forearm on each side, so it seems to wrap around it.
    // BraceletBox allows 70 units each way, which is enough for a forearm up to 132 thick.
    canvas.RoundRect(
        {arm.wrist.x - arm.lower / 2 - 4, arm.wrist.y - 16, arm.wrist.x + arm.lower / 2 + 4, arm.wrist.y + 2},
        8, Hex(0xE8C66A));
    for (float dx : {-16.0f, 0.0f, 16.0f})
        canvas.Circle({arm.wrist.x + dx, arm.wrist.y - 7}, 4, Hex(0xFF8FB1));
}

Box BraceletBox(const Look& look) {
    const ArmLine arm = ArmOf(look, Side::Right);
    return {arm.wrist.x - 70, arm.wrist.y - 40, arm.wrist.x + 70, arm.wrist.y + 30};
}

Box BlindfoldBox() {
    return {kMiddle - 180, 340 + kHeadDrop, kMiddle + 230, 520 + kHeadDrop};
}

void DrawSteam(Canvas& canvas, const Look& look) {
    const float half = ShoulderHalf(look);
    const Rgba cloud = Hex(0xFFFFFF, 0.82f);
    // Soft clouds over the middle of the figure.
    for (int i = 0; i < 14; ++i) {
        const float x = kMiddle - half + 40 + std::fmod(i * 97.0f, 2 * half - 80);
        const float y = 880 + std::fmod(i * 151.0f, 520);
        canvas.Circle({x, y}, 70 + std::fmod(i * 23.0f, 50), cloud);
    }
}

}  // namespace rig
