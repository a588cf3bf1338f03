#pragma once
// SwitchViewTransition: one panel's part in the close view (SwitchViewController.h). It
// remembers where its picture rests and moves it to the focus place (focusTransform's
// position and scale), out of focus (outOfFocusTransform's position at the focus scale) or
// back to rest. The marker rectangles are set in the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/templates/Describe.h"

class SwitchViewTransition : public engine::Component {
public:
    engine::Ref<engine::GameObject> objective;  // the picture that moves
    engine::Ref<engine::GameObject> dialogue;   // set in the scene; not read
    engine::Ref<engine::GameObject> focusTransform;
    engine::Ref<engine::GameObject> outOfFocusTransform;
    bool initialized = false;  // the resting place is taken
    float duration = 0.5f;
    engine::Vector2 startPosition;
    engine::Vector3 startScale{1, 1, 1};
    engine::Vector2 endPosition;
    engine::Vector2 endScale{1, 1};

    void Init(float moveDuration);
    void StartTransition(bool zoom);         // to the focus place, or back to rest
    void StartFocusTranstition(bool focus);  // in or out of focus, at the focus scale
    void GetInfo(bool focus, engine::Vector2& position, engine::Vector2& scale) const;
    void FinishNow();  // every running move jumps to its end

    static void Describe(engine::ComponentType<SwitchViewTransition>& type);

private:
    void MoveTo(engine::Vector2 position, engine::Vector2 scale);
};
