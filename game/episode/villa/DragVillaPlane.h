#pragma once
// DragVillaPlane: the villa map's plane, dragged sideways with the finger and carried on
// by its inertia. Positions are canvas pixels along x (the map template sets the limits and
// the intro pan's reach in them). The finger is read every frame; the plane moves in the
// fixed-rate steps, so it moves in steps of that rate. The intro pan sweeps the plane from
// its left end to the side where most of the option places lie; the first press stops it.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"

class DragVillaPlane : public engine::Component {
public:
    enum class Side { left, right, center };

    std::vector<engine::Ref<engine::GameObject>> roots;  // moved together; the first leads
    engine::Vector2 zero;                                // the finger at the press
    float minX = -3, maxX = 3;
    float minX_4_3 = -2.5f, maxX_4_3 = 2.5f;
    float accX = 0;
    float accScale = 0.25f;
    float accScaleDown = 0.9f;
    double lastReleaseTS = 0;
    float lastReleaseMoved = 0;  // the largest distance dragged since the press
    engine::Vector2 rootStart;
    engine::Vector2 accStart;
    bool firstTouchAnim = false;  // the intro pan runs
    float dx = 0;                 // where the plane is heading
    float finalX = 0;
    bool isPressed = false;
    bool enable = true;
    float panDuration = 0;
    float panLimit = 0;
    float panLimit_4_3 = 0;

    // Where the intro pan ends for the places' sides ("left", "right", "center", any case).
    static Side EndSide(const std::vector<std::string>& sides);
    void MoveBackground(const std::vector<std::string>& sides);
    // Dragging on (the drag state reset, the 4:3 limits taken on such a screen) or off.
    void SetEnable(bool on);

    static void Describe(engine::ComponentType<DragVillaPlane>& type);

protected:
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

private:
    engine::Routine FirstTouchAnim(Side end);
    void ResetDrag();
    void Drag();
    float RootX() const;
    void PlaceRoots(float x);
    void TakeScreenLimits();
};
