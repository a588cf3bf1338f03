#pragma once
// Plain value types for positions, sizes and scales. No behaviour beyond what
// templates, rectangles and tests need; the UI layer adds its own geometry.

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    friend bool operator==(const Vector2&, const Vector2&) = default;
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const Vector3&, const Vector3&) = default;
};

}  // namespace engine
