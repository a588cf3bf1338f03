#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.
// Templates write it as "#RRGGBB", "#RRGGBBAA" or [r, g, b, a].

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
