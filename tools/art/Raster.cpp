/*
 * Turns shapes described by distance functions into blended pixels and saves the result as an
 * image file. A shape method works out bounds and a distance in design units and hands them to the
 * fill templates in the header, which map pixels back through the current view and call Blend
 * where there is coverage. The view is shared state: changing it affects later drawing only.
 * Colours stay as floats that are not multiplied by alpha until WritePng rounds them to bytes.
 */
#include "Raster.h"

#include "engine/draw/Image.h"

namespace art {
namespace {

float Length(Vec v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

Box BoundsOf(const std::vector<Vec>& points, float margin) {
    // Starts inside out, so the first point sets all four sides.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const Vec& p : points) {
        box = {std::min(box.x0, p.x), std::min(box.y0, p.y), std::max(box.x1, p.x), std::max(box.y1, p.y)};
    }
    return {box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
}

}  // namespace

// Each byte is scaled to 0..1: 0xFF7AA2 gives about 1, 0.478 and 0.635. Bits above the lowest 24
// are ignored.
Rgba Hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// t is not clamped, so callers keep it within 0..1. Alpha is mixed too, which is why Shade and
// Tint give their target the alpha of c.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float EllipseDistance(Vec p, Vec centre, float rx, float ry) {
    // A close estimate that stays exact on the outline, which is all anti-aliasing needs.
    const Vec q{(p.x - centre.x) / rx, (p.y - centre.y) / ry};
    // k0 is 1 on the outline and less inside, so k0 - 1 supplies the sign. For a circle the result
    // is exact: radius 10 and a point 12 from the centre give k0 1.2, k1 0.12 and 1.2 * 0.2 / 0.12
    // = 2. Both radii must be non-zero.
    const float k0 = Length(q);
    const float k1 = Length({q.x / rx, q.y / ry});
    // Exactly at the centre the formula would divide zero by zero; the depth there is the shorter
    // radius.
    if (k1 == 0) return -std::min(rx, ry);
    return k0 * (k0 - 1) / k1;
}

float RoundRectDistance(Vec p, Box box, float radius) {
    const Vec centre{(box.x0 + box.x1) / 2, (box.y0 + box.y1) / 2};
    // The box shrunk by the radius; growing it back by the radius at the end is what rounds the
    // corners.
    const Vec half{(box.x1 - box.x0) / 2 - radius, (box.y1 - box.y0) / 2 - radius};
    const Vec q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
    // The first term counts outside the shrunk box, the second inside it. For a box of 100 x 60
    // with radius 10, the middle gives 0 - 20 - 10 = -30, and the sharp corner gives 14.1 + 0 - 10
    // = 4.1, so it is left unpainted.
    return Length({std::max(q.x, 0.0f), std::max(q.y, 0.0f)}) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float SegmentDistance(Vec p, Vec a, Vec b) {
    const Vec pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    const float lengthSquared = ba.x * ba.x + ba.y * ba.y;
    // The clamp pins the nearest point to the segment's ends, which gives strokes round caps. A
    // segment of no length falls back to the distance from a.
    const float h =
        lengthSquared > 0 ? std::clamp((pa.x * ba.x + pa.y * ba.y) / lengthSquared, 0.0f, 1.0f) : 0;
    return Length({pa.x - ba.x * h, pa.y - ba.y * h});
}

float PolygonDistance(Vec p, const std::vector<Vec>& v) {
    float best = 1e18f;
    bool inside = false;
    // j trails i and starts at the last point, so the closing edge is included. With no points the
    // loop does not run and the result is a huge positive distance.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        const Vec e{v[j].x - v[i].x, v[j].y - v[i].y}, w{p.x - v[i].x, p.y - v[i].y};
        const float lengthSquared = e.x * e.x + e.y * e.y;
        const float h =
            lengthSquared > 0 ? std::clamp((w.x * e.x + w.y * e.y) / lengthSquared, 0.0f, 1.0f) : 0;
        const Vec b{w.x - e.x * h, w.y - e.y * h};
        best = std::min(best, b.x * b.x + b.y * b.y);
        // Each edge crossed to the right of p flips the state, so areas covered twice by the
        // outline count as outside. The paired > tests count a shared corner once and skip level
        // edges, which would divide by zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(best);
}

// Returns steps + 1 points with both ends included, so steps must be at least 1. The control point
// only pulls: from (100, 182) to (100, 84) with control (92, 130), the middle is (96, 131.5).
std::vector<Vec> Curve(Vec a, Vec control, Vec b, int steps) {
    std::vector<Vec> points;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps), u = 1 - t;
        points.push_back({u * u * a.x + 2 * u * t * control.x + t * t * b.x,
                          u * u * a.y + 2 * u * t * control.y + t * t * b.y});
    }
    return points;
}

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0.0f) {}

// Replaces the whole view, dropping earlier Translate calls. The scale must not be zero, because
// ToDesign divides by it.
void Canvas::SetView(float scale, float dx, float dy) {
    scale_ = scale;
    dx_ = dx;
    dy_ = dy;
}

// Expects x and y inside the canvas; FillWith clips before calling. Half-transparent white over
// opaque black gives source 0.5, kept 0.5, alpha 1 and mid grey. Over an empty pixel kept is 0, so
// the new colour stays pure and edges do not darken.
void Canvas::Blend(int x, int y, Rgba color, float coverage) {
    float* pixel = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    const float source = color.a * coverage;
    const float kept = pixel[3] * (1 - source);
    const float alpha = source + kept;
    if (alpha <= 0) return;
    pixel[0] = (color.r * source + pixel[0] * kept) / alpha;
    pixel[1] = (color.g * source + pixel[1] * kept) / alpha;
    pixel[2] = (color.b * source + pixel[2] * kept) / alpha;
    pixel[3] = alpha;
}

void Canvas::Ellipse(Vec centre, float rx, float ry, Rgba color) {
    Fill(
        {centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry},
        [=](Vec p) { return EllipseDistance(p, centre, rx, ry); }, color);
}

void Canvas::RotatedEllipse(Vec centre, float rx, float ry, float degrees, Rgba color) {
    const float angle = degrees * 3.14159265f / 180.0f, c = std::cos(angle), s = std::sin(angle);
    // A square of the longer radius holds the ellipse at any angle.
    const float reach = std::max(rx, ry);
    Fill(
        {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach},
        [=](Vec p) {
            const Vec d{p.x - centre.x, p.y - centre.y};
            // Turns the point back by the angle rather than turning the shape. With y growing
            // downwards, positive degrees turn the ellipse clockwise on screen.
            return EllipseDistance({d.x * c + d.y * s, -d.x * s + d.y * c}, {0, 0}, rx, ry);
        },
        color);
}

void Canvas::RoundRect(Box box, float radius, Rgba color) {
    Fill(
        box, [=](Vec p) { return RoundRectDistance(p, box, radius); }, color);
}

void Canvas::RoundRectOutline(Box box, float radius, float width, Rgba color) {
    Fill(
        {box.x0 - width, box.y0 - width, box.x1 + width, box.y1 + width},
        [=](Vec p) { return std::abs(RoundRectDistance(p, box, radius)) - width / 2; }, color);
}

void Canvas::Ring(Vec centre, float radius, float width, Rgba color) {
    const float reach = radius + width;
    Fill(
        {centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach},
        [=](Vec p) {
            return std::abs(Length({p.x - centre.x, p.y - centre.y}) - radius) - width / 2;
        },
        color);
}

void Canvas::Polygon(const std::vector<Vec>& points, Rgba color) {
    Fill(
        BoundsOf(points, 1), [&points](Vec p) { return PolygonDistance(p, points); }, color);
}

void Canvas::Stroke(const std::vector<Vec>& points, float width, Rgba color) {
    Fill(
        BoundsOf(points, width),
        [&points, width](Vec p) {
            // The nearest segment decides, so the whole line is painted in one pass and a
            // translucent stroke does not darken where its segments join.
            float best = 1e18f;
            for (std::size_t i = 0; i + 1 < points.size(); ++i)
                best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
            // A single point has no segments and becomes a round dot; an empty list paints
            // nothing.
            if (points.size() == 1) best = SegmentDistance(p, points[0], points[0]);
            return best - width / 2;
        },
        color);
}

void Canvas::VerticalGradient(Box box, float radius, Rgba top, Rgba bottom) {
    FillWith(
        box, [=](Vec p) { return RoundRectDistance(p, box, radius); },
        [=](Vec p) { return Mix(top, bottom, std::clamp((p.y - box.y0) / (box.y1 - box.y0), 0.0f, 1.0f)); });
}

// Works in pixels and ignores both views. Transparent pixels are copied as well, so they erase
// what was below, and parts beyond the canvas are dropped.
void Canvas::Paste(const Canvas& part, int x, int y) {
    for (int row = 0; row < part.height_; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int column = 0; column < part.width_; ++column) {
            const int tx = x + column;
            if (tx < 0 || tx >= width_) continue;
            const float* from = &part.pixels_[(static_cast<std::size_t>(row) * part.width_ + column) * 4];
            std::copy(from, from + 4, &pixels_[(static_cast<std::size_t>(ty) * width_ + tx) * 4]);
        }
    }
}

bool Canvas::WritePng(const std::filesystem::path& file) const {
    engine::draw::Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(pixels_.size());
    // Colour and alpha are clamped and rounded to the nearest byte, so 0.5 becomes 128.
    for (std::size_t i = 0; i < pixels_.size(); ++i)
        image.rgba[i] = static_cast<std::uint8_t>(std::lround(std::clamp(pixels_[i], 0.0f, 1.0f) * 255.0f));
    // Folders that already exist are no error. A failure here throws instead of returning false.
    std::filesystem::create_directories(file.parent_path());
    return engine::draw::WriteImageFile(image, file);
}

}  // namespace art
