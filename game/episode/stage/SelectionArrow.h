#pragma once
// SelectionArrow: a pointer that bobs beside a target, up and down or side to side, at
// every fixed step. Templates and animations call its operations; the game's code does not.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/templates/Describe.h"

class SelectionArrow : public engine::Component {
public:
    enum class AxisMovement {
        Vertical = 0,
        Horizontal = 1,
        None = 2,
    };

    float yScale = 5;
    float xScale = 5;
    float timeScale = 0.2f;
    engine::Ref<engine::GameObject> newParent;  // set in the scene
    engine::Vector3 p;                          // the rest position
    bool isInitialized = false;
    AxisMovement movement = AxisMovement::Vertical;
    float t = 0;  // the phase

    void Show(engine::GameObject* parent, AxisMovement axis, float fixedX, float fixedY);
    void reParent(engine::GameObject* parent, AxisMovement axis, float fixedX, float fixedY);
    void Hide();
    void TopFocusCanvas();  // a layer of its own above the popups

    static void Describe(engine::ComponentType<SelectionArrow>& type);

protected:
    void FixedUpdate() override;

private:
    void SetLocal(engine::Vector3 position);
    engine::Vector3 Local() const;
};
