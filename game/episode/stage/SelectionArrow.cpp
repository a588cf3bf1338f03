/*
 * Moves an arrow along a sine wave around a rest position p. Show and reParent choose the parent,
 * the axis and p, and FixedUpdate then writes p plus the current offset at each step. Because the
 * offset is added to p and not to the current position, the arrow does not drift. Code that moves
 * the arrow must update p too, or the next step puts it back.
 */
#include "game/episode/stage/SelectionArrow.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "engine/tween/Targets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Geometry.h"

static const engine::ComponentRegistration<SelectionArrow> registration("SelectionArrow");

void SelectionArrow::Describe(engine::ComponentType<SelectionArrow>& type) {
    type.Field("yScale", &SelectionArrow::yScale)
        .Field("xScale", &SelectionArrow::xScale)
        .Field("timeScale", &SelectionArrow::timeScale)
        .Field("newParent", &SelectionArrow::newParent)
        .Method("Hide", &SelectionArrow::Hide)
        .Method("TopFocusCanvas", &SelectionArrow::TopFocusCanvas);
}

engine::Vector3 SelectionArrow::Local() const {
    const engine::Vector2 local = engine::LocalPosition(Owner());
    return {local.x, local.y, 0};
}

void SelectionArrow::SetLocal(engine::Vector3 position) {
    engine::SetLocalPosition(Owner(), {position.x, position.y});
}

void SelectionArrow::Show(engine::GameObject* parent, AxisMovement axis, float fixedX, float fixedY) {
    if (axis == AxisMovement::Horizontal) movement = axis;
    if (parent) Owner().SetParent(parent);
    // Both coordinates must be non-zero to replace the rest position; otherwise the arrow returns
    // to the p it already had.
    if (fixedX != 0 && fixedY != 0) p = {fixedX, fixedY, 0};
    SetLocal(p);
    // Keeps the first FixedUpdate from moving the arrow to newParent and taking p again.
    isInitialized = true;
    Owner().SetActive(true);
}

void SelectionArrow::reParent(engine::GameObject* parent, AxisMovement axis, float fixedX, float fixedY) {
    if (fixedX != 0 || fixedY != 0) SetLocal({fixedX, fixedY, 0});
    if (axis == AxisMovement::Horizontal) {
        // With no x given, the arrow goes half the width of the parent's own parent to the left: a
        // width of 400 gives x = -200.
        if (fixedX == 0 && parent && parent->Parent())
            fixedX = -0.5f * engine::ui::Resolve(*parent->Parent()).width;
        SetLocal({fixedX, fixedY, 0});
        Owner().Rect().localRotation = 90;
        movement = AxisMovement::Horizontal;
    }
    if (parent) Owner().SetParent(parent);
    // Read back after the parent change, so p is expressed in the new parent's space.
    p = Local();
}

void SelectionArrow::Hide() {
    Owner().SetActive(false);
}

void SelectionArrow::TopFocusCanvas() {
    // Our canvases have no sorting layers: the order alone lifts it over the modal layer.
    engine::ui::Canvas* canvas = Owner().GetOrAddComponent<engine::ui::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortOrder = 5000;
}

void SelectionArrow::FixedUpdate() {
    float dt = engine::Time::FixedDeltaTime() * 50;
    // A fixed step of 0.02 s gives dt = 1. At time scale 2 that becomes 0.5, so faster game time
    // does not speed up the bobbing. The 0.5 limit also keeps a time scale of zero out of the
    // division.
    if (engine::Time::TimeScale() > 0.5f) dt /= engine::Time::TimeScale();
    t += dt;
    if (!isInitialized) {
        isInitialized = true;
        if (newParent) Owner().SetParent(newParent.Get());
        p = Local();
    }
    const float wave = std::sin(t * timeScale);
    if (movement == AxisMovement::Vertical) {
        SetLocal({p.x, p.y + wave * yScale, p.z});
    } else {
        // With the default xScale of 5 the swing is 7.5 to each side, against 5 up and down for
        // the vertical axis.
        SetLocal({p.x + wave * xScale * 1.5f, p.y, p.z});
    }
}
