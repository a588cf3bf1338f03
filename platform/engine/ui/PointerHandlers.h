#pragma once
// What a component implements to hear the pointer. The event system finds, from the element
// that took a tap, the nearest object (it or an ancestor) with a running component of each
// kind, and calls every such component on that object:
//   down   the nearest object with down handlers hears the press, and its up handlers
//          the release, wherever that happens;
//   click  the nearest object with click handlers is clicked when the release is over
//          it again (over any of its parts);
//   drag   moving beyond a small threshold while pressed starts a drag of the nearest
//          object with drag handlers; a drag of another object ends the press at once
//          and cancels the click (a button in a list that scrolls does not fire).
//   class PopupButton : public engine::Component, public ui::PointerDownHandler, ... {
//       void OnPointerDown(const ui::PointerEvent& e) override;
#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine::ui {

struct PointerEvent {
    Vector2 position;           // canvas pixels, origin top-left
    Vector2 pressPosition;      // where the press happened
    Vector2 delta;              // since the pointer's previous event
    GameObject* hit = nullptr;  // the element under the pointer that takes taps, during this call
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnPotentialDrag(const PointerEvent&) {}  // pressed; a drag may follow
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace engine::ui
