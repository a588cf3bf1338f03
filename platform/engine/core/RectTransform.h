#pragma once
// The UI rectangle every GameObject carries, as plain data read from templates.
// Anchors and pivot are fractions of the parent's rectangle; anchoredPosition and
// sizeDelta are in reference pixels. Resolving it to the screen is the UI layer's job.
#include "engine/math/Vector.h"

namespace engine {

struct RectTransform {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector3 localScale{1, 1, 1};
    float localRotation = 0;  // degrees around the axis out of the screen
    friend bool operator==(const RectTransform&, const RectTransform&) = default;
};

}  // namespace engine
