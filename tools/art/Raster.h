#pragma once
// A small anti-aliased rasteriser for flat drawings: every shape is a signed distance
// (negative inside) in design units, turned into coverage at each pixel it may touch and
// painted over what is there. A view maps design units to pixels, so one drawing renders
// at any size (a stage bust and its top-bar portrait are the same drawing).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace art {

struct Vec {
    float x = 0, y = 0;
};

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an alpha.
Rgba Hex(std::uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);
inline Rgba Alpha(Rgba c, float alpha) {
    return {c.r, c.g, c.b, c.a * alpha};
}
inline Rgba Shade(Rgba c, float amount) {
    return Mix(c, {0, 0, 0, c.a}, amount);
}
inline Rgba Tint(Rgba c, float amount) {
    return Mix(c, {1, 1, 1, c.a}, amount);
}

struct Box {
    float x0, y0, x1, y1;
};

// Signed distances; p is the point asked about.
float EllipseDistance(Vec p, Vec centre, float rx, float ry);
float RoundRectDistance(Vec p, Box box, float radius);
float SegmentDistance(Vec p, Vec a, Vec b);
float PolygonDistance(Vec p, const std::vector<Vec>& points);

// Points along the quadratic curve from a to b pulled towards control.
std::vector<Vec> Curve(Vec a, Vec control, Vec b, int steps = 16);

class Canvas {
public:
    Canvas(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Design point (x, y) lands on pixel (x * scale + dx, y * scale + dy).
    void SetView(float scale, float dx, float dy);
    // Moves what is drawn next by (x, y) design units.
    void Translate(float x, float y) {
        dx_ += x * scale_;
        dy_ += y * scale_;
    }

    // Paints inside `distance` (design units) within `bounds`; paint(p) gives the colour at
    // design point p.
    template <class Distance, class Paint>
    void FillWith(Box bounds, Distance distance, Paint paint);
    template <class Distance>
    void Fill(Box bounds, Distance distance, Rgba color) {
        FillWith(bounds, distance, [color](Vec) { return color; });
    }

    void Ellipse(Vec centre, float rx, float ry, Rgba color);
    void Circle(Vec centre, float radius, Rgba color) { Ellipse(centre, radius, radius, color); }
    void RotatedEllipse(Vec centre, float rx, float ry, float degrees, Rgba color);
    void RoundRect(Box box, float radius, Rgba color);
    void RoundRectOutline(Box box, float radius, float width, Rgba color);
    void Ring(Vec centre, float radius, float width, Rgba color);
    void Polygon(const std::vector<Vec>& points, Rgba color);
    // A line of the given width through the points.
    void Stroke(const std::vector<Vec>& points, float width, Rgba color);
    void VerticalGradient(Box box, float radius, Rgba top, Rgba bottom);

    // Keeps only what lies inside `distance` (pixels outside become transparent).
    template <class Distance>
    void Mask(Distance distance);

    // Copies `part` in with its top-left corner on pixel (x, y), replacing what is there.
    void Paste(const Canvas& part, int x, int y);
    bool WritePng(const std::filesystem::path& file) const;

private:
    void Blend(int x, int y, Rgba color, float coverage);
    Vec ToDesign(int px, int py) const {
        return {(static_cast<float>(px) + 0.5f - dx_) / scale_,
                (static_cast<float>(py) + 0.5f - dy_) / scale_};
    }

    int width_, height_;
    float scale_ = 1, dx_ = 0, dy_ = 0;
    std::vector<float> pixels_;  // straight alpha, 4 floats a pixel
};

template <class Distance, class Paint>
void Canvas::FillWith(Box bounds, Distance distance, Paint paint) {
    const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x0 * scale_ + dx_)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y0 * scale_ + dy_)) - 1);
    const int x1 = std::min(width_, static_cast<int>(std::ceil(bounds.x1 * scale_ + dx_)) + 1);
    const int y1 = std::min(height_, static_cast<int>(std::ceil(bounds.y1 * scale_ + dy_)) + 1);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vec p = ToDesign(x, y);
            const float coverage = std::clamp(0.5f - distance(p) * scale_, 0.0f, 1.0f);
            if (coverage > 0) Blend(x, y, paint(p), coverage);
        }
    }
}

template <class Distance>
void Canvas::Mask(Distance distance) {
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const float coverage = std::clamp(0.5f - distance(ToDesign(x, y)) * scale_, 0.0f, 1.0f);
            pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4 + 3] *= coverage;
        }
    }
}

}  // namespace art
