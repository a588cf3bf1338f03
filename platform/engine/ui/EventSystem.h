#pragma once
// EventSystem: takes each pointer event of the frame (in the services step) to the UI. The
// hit test walks the shown layers exactly as drawing does and answers the last element
// drawn under the point that takes taps: a running Graphic with takesTaps, inside every
// mask above it, under no canvas group that lets taps through. So a higher layer, and a
// later sibling, is on top; a layer whose camera is off is passed over. Handlers are in
// PointerHandlers.h. A press on nothing raises TapOutside. The selected selectable is the
// interactable one last pressed (a text input has focus while selected).
#include <span>

#include "engine/core/GameObject.h"
#include "engine/draw/WindowEvents.h"
#include "engine/events/Event.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class Selectable;

class EventSystem {
public:
    static constexpr float kDragThreshold = 15;  // canvas pixels

    // The topmost element that takes taps at a canvas pixel; none when nothing does.
    static GameObject* HitTest(Vector2 canvasPixel);

    static Selectable* Selected();
    static void SetSelected(Selectable* selectable);  // none clears the selection

    static bool IsPointerOverElement();   // the pointer's last position is over one
    static Event<Vector2>& TapOutside();  // a press on no element, at this canvas pixel
};

namespace detail {
void DeliverPointerEvents(std::span<const draw::WindowEvent> events);
}

}  // namespace engine::ui
