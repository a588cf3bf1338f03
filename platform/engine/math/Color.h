#pragma once
// A colour with straight (not premultiplied) alpha, each channel 0..1.
// Templates write it as "#RRGGBB", "#RRGGBBAA" or [r, g, b, a].
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

// "#RRGGBB" or "#RRGGBBAA", hex digits in either case; none for anything else.
std::optional<Color> ParseHexColor(std::string_view text);

}  // namespace engine
