#pragma once
// Layout: components that place and size rectangles from their children's preferred sizes.
// Layout groups (LayoutGroup.h) place their children; a ContentSizeFitter sizes its own
// object (a scroll view's content grows with its rows). The render step rebuilds every
// running layout each frame, and so does the event system before it delivers taps; code
// that needs the result at once (to read a position) calls ForceRebuild. Widths are
// settled before heights, so a wrapped label's height follows the width it was given.
//
// A child's preferred size along an axis: its LayoutElement's preferred size when set; the
// size its own layout group needs; a label's text; an image's picture; else its current size.
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

namespace engine::ui {

class LayoutRebuilder {
public:
    static void ForceRebuild(GameObject& root);  // the layouts at and below root, now
    static void RebuildAll();                    // every running layout
};

class LayoutElement;
class LayoutGroup;
class Label;
class Image;

// What one rebuild asks about objects, each worked out once: their running layout parts
// and their preferred sizes.
class LayoutContext {
public:
    float Preferred(GameObject& object, int axis);  // axis 0: width, 1: height
    float Flexible(const GameObject& object, int axis);
    bool Ignored(const GameObject& object);

private:
    struct Parts {
        LayoutElement* element = nullptr;
        LayoutGroup* group = nullptr;
        Label* label = nullptr;
        Image* image = nullptr;
    };
    const Parts& PartsOf(const GameObject& object);
    float Work(GameObject& object, int axis);

    std::unordered_map<const GameObject*, Parts> parts_;
    std::unordered_map<const GameObject*, float> preferred_[2];
};

// A component that lays out: the rebuilder runs each along one axis at a time, parents
// before children, a fitter before a group on the same object.
class LayoutController : public Component {
public:
    virtual void Apply(int axis, LayoutContext& context) = 0;
    virtual int OrderOnObject() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Sets how a child counts in its parent's layout group.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    float preferredWidth = -1, preferredHeight = -1;  // -1: not set
    float flexibleWidth = -1, flexibleHeight = -1;    // share of the space left over; -1: none

    static void Describe(ComponentType<LayoutElement>& type);
};

// Sizes its own object to its preferred size along the axes asked for.
class ContentSizeFitter : public LayoutController {
public:
    enum class Fit { Unconstrained, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;

    void Apply(int axis, LayoutContext& context) override;
    int OrderOnObject() const override { return 0; }

    static void Describe(ComponentType<ContentSizeFitter>& type);
};

}  // namespace engine::ui
