/*
 * Moves a set of root objects together along x, driven by an intro pan, the pointer and inertia.
 * Update turns pointer movement into a target (dx) and an impulse (accX), and FixedUpdate uses
 * both up to place the roots. The intro pan is a routine that places the roots itself for as long
 * as firstTouchAnim is set; a press clears that flag, so the routine ends at its next check. RootX
 * and PlaceRoots are the only access to the positions, with the first root standing for all.
 */
#include "game/episode/villa/DragVillaPlane.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<DragVillaPlane> registration("DragVillaPlane");

namespace {

constexpr float kDeadZone = 0.05f;  // a drag target this near the centre changes nothing
constexpr float kAtRest = 0.005f;   // inertia below this moves nothing
constexpr float kFollow = 0.75f;    // each step goes this part of the way

}  // namespace

void DragVillaPlane::Describe(engine::ComponentType<DragVillaPlane>& type) {
    type.Field("roots", &DragVillaPlane::roots)
        .Field("minX", &DragVillaPlane::minX)
        .Field("maxX", &DragVillaPlane::maxX)
        .Field("minX_4_3", &DragVillaPlane::minX_4_3)
        .Field("maxX_4_3", &DragVillaPlane::maxX_4_3)
        .Field("accScale", &DragVillaPlane::accScale)
        .Field("accScaleDown", &DragVillaPlane::accScaleDown)
        .Field("enable", &DragVillaPlane::enable)
        .Field("panDuration", &DragVillaPlane::panDuration)
        .Field("panLimit", &DragVillaPlane::panLimit)
        .Field("panLimit_4_3", &DragVillaPlane::panLimit_4_3);
}

// A side wins only with more places than the centre. With right 1, left 1 and centre 0 the result
// is right, since a tie between the sides goes right; a tie with the centre, or an empty list,
// gives center. Other words count for nothing.
DragVillaPlane::Side DragVillaPlane::EndSide(const std::vector<std::string>& sides) {
    int right = 0, left = 0, centre = 0;
    for (const std::string& side : sides) {
        const std::string lower = textcase::Lower(side);
        right += lower == "right";
        left += lower == "left";
        centre += lower == "center";
    }
    if (right >= left) return right > centre ? Side::right : Side::center;
    return left > centre ? Side::left : Side::center;
}

void DragVillaPlane::MoveBackground(const std::vector<std::string>& sides) {
    StartRoutine(FirstTouchAnim(EndSide(sides)));
}

// Sweeps from +panLimit, where the left end is in view, to -panLimit, then back to the chosen side
// unless that is the right. At f = 1 the formulas give exactly panLimit, 0 or -panLimit, so
// comparing the position with the end of a leg works without a tolerance.
engine::Routine DragVillaPlane::FirstTouchAnim(Side end) {
    const float leftX = panLimit, rightX = -panLimit;
    PlaceRoots(leftX);
    firstTouchAnim = true;
    float t = 0;
    bool secondLeg = false;
    float legFrom = rightX, legTo = rightX;
    bool legInSeconds = false;  // the way back to the centre counts elapsed seconds, not a fraction
    co_await engine::EndOfFrame();
    while (firstTouchAnim) {
        t += engine::Time::DeltaTime();
        // A time limit for each leg, since t starts again at the turn. It also ends the loop when
        // there is no root and RootX stays at 0.
        if (t >= 2 * panDuration) break;
        if (!secondLeg) {
            if (RootX() > rightX) {
                const float f = std::clamp(panDuration > 0 ? t / panDuration : 1.0f, 0.0f, 1.0f);
                PlaceRoots(leftX + (rightX - leftX) * f);
            } else {
                t = 0;
                if (end == Side::right) break;
                secondLeg = true;
                legTo = end == Side::left ? leftX : 0;
                legInSeconds = end == Side::center;
            }
        } else {
            const float f =
                std::clamp(legInSeconds ? t : (panDuration > 0 ? t / panDuration : 1.0f), 0.0f, 1.0f);
            PlaceRoots(legFrom + (legTo - legFrom) * f);
            if (RootX() == legTo) break;
        }
        co_await engine::EndOfFrame();
    }
    firstTouchAnim = false;
}

void DragVillaPlane::SetEnable(bool on) {
    enable = on;
    if (on) OnEnable();
}

// Clearing isPressed means that a finger already down when dragging comes on must press again
// before it moves the plane.
void DragVillaPlane::OnEnable() {
    if (!enable) return;
    ResetDrag();
    isPressed = false;
    lastReleaseTS = 0;
    lastReleaseMoved = 0;
    TakeScreenLimits();
}

void DragVillaPlane::TakeScreenLimits() {
    if (App::getAspectRatio() != AspectRatio::iPad_34) return;
    minX = minX_4_3;
    maxX = maxX_4_3;
    panLimit = panLimit_4_3;
}

// Targets are measured from this root position and this pointer position, so the plane doesn't
// jump at a press. Zeroing accX stops the inertia left from the drag before.
void DragVillaPlane::ResetDrag() {
    rootStart = {RootX(), 0};
    zero = engine::Input::PointerPosition();
    accStart = zero;
    accX = 0;
}

void DragVillaPlane::Update() {
    if (!enable) return;
    if (engine::Input::PointerDown()) {
        firstTouchAnim = false;
        lastReleaseTS = 0;
        lastReleaseMoved = 0;
        isPressed = true;
        ResetDrag();
    }
    // The impulse is kept on release, so FixedUpdate carries the plane on until it has faded.
    if (engine::Input::PointerUp()) {
        isPressed = false;
        return;
    }
    if (isPressed) Drag();
}

// With the root at 1 and the press at x = 100, a pointer at 101.5 gives the target 2.5. The
// impulse grows by the movement since the last accepted frame, here 1.5 * 0.25 = 0.375 with the
// default scale.
void DragVillaPlane::Drag() {
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    const float target = std::clamp(pointer.x - zero.x + rootStart.x, minX, maxX);
    // Leaving before accStart is updated keeps this movement for the next accepted frame.
    if (std::abs(target) < kDeadZone) return;
    dx = target;
    accX += (pointer.x - accStart.x) * accScale;
    accStart = pointer;
    lastReleaseMoved = std::max(lastReleaseMoved, std::abs(rootStart.x - target));
}

// With the root at 0, dx 1 and accX 0.5, one step gives dx 1.5, accX 0.45 and the root at 1.125.
// With the default decay that impulse falls below kAtRest after 44 steps. Clamping dx keeps the
// heading inside the limits however large the impulse is.
void DragVillaPlane::FixedUpdate() {
    if (!enable || std::abs(accX) < kAtRest) return;
    dx = std::clamp(accX + dx, minX, maxX);
    accX *= accScaleDown;
    const float x = RootX();
    finalX = x + (dx - x) * kFollow;
    PlaceRoots(finalX);
}

float DragVillaPlane::RootX() const {
    const engine::GameObject* first = roots.empty() ? nullptr : roots.front().Get();
    return first ? first->Rect().anchoredPosition.x : 0;
}

void DragVillaPlane::PlaceRoots(float x) {
    for (const auto& root : roots) {
        if (root) root->Rect().anchoredPosition.x = x;
    }
}
