/*
 * Rebuilds rectangles from a shared list that controllers join in OnEnable and leave in OnDisable.
 * RebuildAll takes the whole list, ForceRebuild the part within one object; both apply it along x
 * and then once more along y. Controllers ask a LayoutContext for preferred sizes, which recurses
 * through nested groups and remembers its answers. Sizes thus come up from the children, while
 * rectangles are written from the parents down.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <vector>

#include "engine/templates/ComponentType.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {
namespace {

const ComponentRegistration<LayoutElement> elementRegistration("LayoutElement");
const ComponentRegistration<ContentSizeFitter> fitterRegistration("ContentSizeFitter");

// Controllers from OnEnable to OnDisable; the hooks keep it exact.
std::vector<LayoutController*>& Running() {
    static std::vector<LayoutController*> controllers;
    return controllers;
}

int Depth(const GameObject& object) {
    int depth = 0;
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) ++depth;
    return depth;
}

bool Within(const GameObject& object, const GameObject& root) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        if (o == &root) return true;
    }
    return false;
}

void Rebuild(std::vector<LayoutController*> controllers) {
    if (controllers.empty()) return;
    struct Entry {
        LayoutController* controller;
        int depth;
    };
    std::vector<Entry> ordered;
    ordered.reserve(controllers.size());
    for (LayoutController* c : controllers) ordered.push_back({c, Depth(c->Owner())});
    // Parents come first because a child's size may depend on the rectangle its parent's group has
    // just given it. At equal depth a fitter (0) sets the size before a group (1) divides it, and
    // the stable sort leaves other ties in the order they were enabled.
    std::stable_sort(ordered.begin(), ordered.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.controller->OrderOnObject() < b.controller->OrderOnObject();
    });
    for (int axis = 0; axis < 2; ++axis) {
        // The context lives for one axis only, so no answer worked out before the widths changed
        // is reused for the heights.
        LayoutContext context;
        for (const Entry& e : ordered) e.controller->Apply(axis, context);
    }
}

}  // namespace

void LayoutRebuilder::RebuildAll() {
    Rebuild(Running());
}

void LayoutRebuilder::ForceRebuild(GameObject& root) {
    std::vector<LayoutController*> inside;
    // Controllers above root do not run, so a size that root gets from a parent's group is taken
    // as it stands.
    for (LayoutController* c : Running()) {
        if (Within(c->Owner(), root)) inside.push_back(c);
    }
    Rebuild(std::move(inside));
}

void LayoutController::OnEnable() {
    Running().push_back(this);
}

void LayoutController::OnDisable() {
    std::erase(Running(), this);
}

float LayoutContext::Preferred(GameObject& object, int axis) {
    auto& known = preferred_[axis];
    if (const auto it = known.find(&object); it != known.end()) return it->second;
    const float value = Work(object, axis);
    // Stored only after Work returns, with a second lookup, because Work can recurse through a
    // group into this same map, and a rehash would make the earlier iterator invalid.
    known[&object] = value;
    return value;
}

const LayoutContext::Parts& LayoutContext::PartsOf(const GameObject& object) {
    const auto [it, added] = parts_.try_emplace(&object);
    Parts& parts = it->second;
    // An object with no parts is stored too, with null pointers, so its components are scanned
    // once per context.
    if (!added) return parts;
    // The first running one of each kind, found in one pass.
    for (const auto& c : object.Components()) {
        if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
        Component* component = c.get();
        if (auto* label = dynamic_cast<Label*>(component)) {
            if (!parts.label) parts.label = label;
        } else if (auto* image = dynamic_cast<Image*>(component)) {
            if (!parts.image) parts.image = image;
        } else if (auto* group = dynamic_cast<LayoutGroup*>(component)) {
            if (!parts.group) parts.group = group;
        } else if (auto* element = dynamic_cast<LayoutElement*>(component)) {
            if (!parts.element) parts.element = element;
        }
    }
    return parts;
}

float LayoutContext::Work(GameObject& object, int axis) {
    const Parts parts = PartsOf(object);
    if (const auto* element = parts.element) {
        const float set = axis == 0 ? element->preferredWidth : element->preferredHeight;
        // Zero counts as set; only a negative value falls through to the next source.
        if (set >= 0) return set;
    }
    if (auto* group = parts.group) return group->PreferredSize(axis, *this);
    if (auto* label = parts.label) {
        // Height is measured at the label's current width, which is why the width pass has to
        // finish first.
        return axis == 0 ? label->PreferredWidth() : label->PreferredHeight(LocalSize(object).x);
    }
    if (const auto* image = parts.image; image && image->picture) {
        return static_cast<float>(axis == 0 ? image->picture->width : image->picture->height);
    }
    const Vector2 size = LocalSize(object);
    return axis == 0 ? size.x : size.y;
}

float LayoutContext::Flexible(const GameObject& object, int axis) {
    const auto* element = PartsOf(object).element;
    if (!element) return 0;
    return std::max(0.0f, axis == 0 ? element->flexibleWidth : element->flexibleHeight);
}

bool LayoutContext::Ignored(const GameObject& object) {
    const auto* element = PartsOf(object).element;
    return element && element->ignoreLayout;
}

void LayoutElement::Describe(ComponentType<LayoutElement>& type) {
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

void ContentSizeFitter::Describe(ComponentType<ContentSizeFitter>& type) {
    DescribeEnum<Fit>({{"Unconstrained", Fit::Unconstrained}, {"PreferredSize", Fit::PreferredSize}});
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Apply(int axis, LayoutContext& context) {
    if ((axis == 0 ? horizontalFit : verticalFit) != Fit::PreferredSize) return;
    GameObject& self = Owner();
    const float size = context.Preferred(self, axis);
    const Vector2 parentSize = self.Parent() ? LocalSize(*self.Parent()) : WholeCanvas().Size();
    RectTransform& r = self.Rect();
    // sizeDelta is what the rectangle has beyond its anchors' span, so the span is taken off: for
    // a preferred width of 300 in a parent 200 wide, anchors at 0 and 1 give 300 - 200 = 100, and
    // anchors at one point give 300.
    if (axis == 0)
        r.sizeDelta.x = size - (r.anchorMax.x - r.anchorMin.x) * parentSize.x;
    else
        r.sizeDelta.y = size - (r.anchorMax.y - r.anchorMin.y) * parentSize.y;
}

}  // namespace engine::ui
