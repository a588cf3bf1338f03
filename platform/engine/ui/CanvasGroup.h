#pragma once
// CanvasGroup: settings for an object and everything below it. Alpha multiplies into all
// drawing below (0 draws nothing, yet still blocks taps, as a fading overlay should);
// interactable false makes every selectable below refuse input; blocksTaps false lets
// taps through to whatever lies beneath. Groups nest (alphas multiply, switches combine)
// unless one ignores the groups above it.
#include "engine/core/Component.h"
#include "engine/templates/Describe.h"
#include "engine/tween/Targets.h"

namespace engine::ui {

// Clips and tweens fade it through its alpha (IAlphaTarget).
class CanvasGroup : public Component, public IAlphaTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksTaps = true;
    bool ignoreParentGroups = false;

    float GetAlpha() const override { return alpha; }
    void SetAlpha(float value) override { alpha = value; }

    static void Describe(ComponentType<CanvasGroup>& type);
};

// What the groups above and on an object add up to.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksTaps = true;

    GroupState With(const CanvasGroup& group) const;
    // The running groups on the object and its ancestors.
    static GroupState Of(const GameObject& object);
};

}  // namespace engine::ui
