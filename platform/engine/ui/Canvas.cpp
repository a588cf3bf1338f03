#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {

// Canvases from OnEnable to OnDisable; the hooks keep it exact, so the pointers never dangle.
std::vector<Canvas*>& Running() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Geometry asks this for every ancestor of everything it places; a look through the few
// running canvases spares a dynamic_cast of every component on the way.
bool HasRunningCanvas(const GameObject& object) {
    for (const Canvas* c : Running()) {
        if (&c->Owner() == &object) return true;
    }
    return false;
}

Canvas* CanvasAbove(const GameObject& object) {
    for (const GameObject* o = object.Parent(); o; o = o->Parent()) {
        if (auto* c = o->GetComponent<Canvas>()) return c;
    }
    return nullptr;
}

const Canvas& RootCanvas(const Canvas& canvas) {
    const Canvas* root = &canvas;
    while (const Canvas* above = CanvasAbove(root->Owner())) root = above;
    return *root;
}

// Sibling indices from the world's root down: comparing them gives the order of the tree.
std::vector<int> TreePosition(const GameObject& object) {
    std::vector<int> position;
    for (const GameObject* o = &object; o; o = o->Parent()) position.push_back(o->SiblingIndex());
    std::reverse(position.begin(), position.end());
    return position;
}

const ComponentRegistration<Camera> cameraRegistration("Camera");
const ComponentRegistration<Canvas> canvasRegistration("Canvas");

}  // namespace

void Camera::Describe(ComponentType<Camera>&) {}

void Canvas::Describe(ComponentType<Canvas>& type) {
    type.Field("sortOrder", &Canvas::sortOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("camera", &Canvas::camera);
}

void Canvas::OnEnable() {
    Running().push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Running(), this);
}

bool Canvas::IsOn(const GameObject& object) {
    if (object.IsTemplate() || !object.ActiveInHierarchy()) return object.GetComponent<Canvas>() != nullptr;
    return HasRunningCanvas(object);
}

bool Canvas::IsLayer() const {
    return overrideSorting || !CanvasAbove(Owner());
}

bool Canvas::IsShown() const {
    if (!IsActiveAndEnabled()) return false;
    const Canvas& root = RootCanvas(*this);
    if (!root.IsActiveAndEnabled()) return false;
    const Camera* eye = root.camera.Get();
    return !eye || eye->IsActiveAndEnabled();
}

std::vector<Canvas*> Canvas::Layers() {
    struct Entry {
        Canvas* canvas;
        std::vector<int> position;
    };
    std::vector<Entry> layers;
    for (Canvas* c : Running()) {
        if (c->IsLayer()) layers.push_back({c, TreePosition(c->Owner())});
    }
    std::stable_sort(layers.begin(), layers.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortOrder != b.canvas->sortOrder) return a.canvas->sortOrder < b.canvas->sortOrder;
        return a.position < b.position;
    });
    std::vector<Canvas*> ordered;
    ordered.reserve(layers.size());
    for (const auto& e : layers) ordered.push_back(e.canvas);
    return ordered;
}

}  // namespace engine::ui
