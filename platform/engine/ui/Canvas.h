#pragma once
// Layers. A Canvas with no Canvas above it is a layer of the screen: it fills the reference
// canvas, and layers draw in the order of their sortOrder (ties in the order of the tree),
// so a higher sortOrder is drawn later and takes taps first. A Canvas inside another one is
// drawn as part of it, unless overrideSorting makes it a layer of its own (a dropdown list
// above everything, say).
//
// A layer may be shown by its own Camera: while that camera's object is switched off (or
// the Camera component disabled), the layer is neither drawn nor tapped. A layer without a
// camera is always shown, as is one whose camera was destroyed.
//   {"type": "Canvas", "fields": {"sortOrder": 10, "camera": {"ref": "PopupCamera"}}}
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {

// The switch that shows the layers that name it.
class Camera : public Component {
public:
    static void Describe(ComponentType<Camera>& type);
};

class Canvas : public Component {
public:
    int sortOrder = 0;
    bool overrideSorting = false;  // for a Canvas inside another: a layer of its own
    Ref<Camera> camera;            // none: always shown

    // Draws by itself (a root canvas, or one that overrides sorting) rather than as part
    // of the Canvas above it.
    bool IsLayer() const;
    // The layer is drawn and tapped now: running, and its root canvas's camera is on.
    bool IsShown() const;

    // Every running layer in drawing order (the last one is on top).
    static std::vector<Canvas*> Layers();
    // The object carries a Canvas: a running one for a running object (a quick look
    // through the running canvases), any for an object that is not running.
    static bool IsOn(const GameObject& object);

    static void Describe(ComponentType<Canvas>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::ui
