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

template <class T>
T* Running(const GameObject& object) {
    for (T* c : object.GetComponents<T>()) {
        if (c->IsActiveAndEnabled()) return c;
    }
    return nullptr;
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
    std::stable_sort(ordered.begin(), ordered.end(), [](const Entry& a, const Entry& b) {
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.controller->OrderOnObject() < b.controller->OrderOnObject();
    });
    for (int axis = 0; axis < 2; ++axis) {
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
    known[&object] = value;
    return value;
}

float LayoutContext::Work(GameObject& object, int axis) {
    if (const auto* element = Running<LayoutElement>(object)) {
        const float set = axis == 0 ? element->preferredWidth : element->preferredHeight;
        if (set >= 0) return set;
    }
    if (auto* group = Running<LayoutGroup>(object)) return group->PreferredSize(axis, *this);
    if (auto* label = Running<Label>(object)) {
        return axis == 0 ? label->PreferredWidth() : label->PreferredHeight(LocalSize(object).x);
    }
    if (const auto* image = Running<Image>(object); image && image->picture) {
        return static_cast<float>(axis == 0 ? image->picture->width : image->picture->height);
    }
    const Vector2 size = LocalSize(object);
    return axis == 0 ? size.x : size.y;
}

float LayoutContext::Flexible(const GameObject& object, int axis) {
    const auto* element = Running<LayoutElement>(object);
    if (!element) return 0;
    return std::max(0.0f, axis == 0 ? element->flexibleWidth : element->flexibleHeight);
}

bool LayoutContext::Ignored(const GameObject& object) {
    const auto* element = Running<LayoutElement>(object);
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
    if (axis == 0)
        r.sizeDelta.x = size - (r.anchorMax.x - r.anchorMin.x) * parentSize.x;
    else
        r.sizeDelta.y = size - (r.anchorMax.y - r.anchorMin.y) * parentSize.y;
}

}  // namespace engine::ui
