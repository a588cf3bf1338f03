#pragma once
// Where content sits in a box: a label's text, a layout group's children.
namespace engine::ui {

enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// 0 at the left, 0.5 in the middle, 1 at the right.
inline float HorizontalFactor(Alignment a) {
    return static_cast<float>(static_cast<int>(a) % 3) * 0.5f;
}
// 0 at the top, 0.5 in the middle, 1 at the bottom.
inline float VerticalFactor(Alignment a) {
    return static_cast<float>(static_cast<int>(a) / 3) * 0.5f;
}

void DescribeAlignment();  // its names for templates

}  // namespace engine::ui
