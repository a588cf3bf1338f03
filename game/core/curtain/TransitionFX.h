#pragma once
// TransitionFX: the full-screen fade inside a scene (template "Core/TransitionFX", a layer
// above the popups). Start raises an overlay that plays "FX-0-In" (fxID 1 makes it opaque
// black, 0 keeps the template's colour); Stop plays "FX-0-Out" on one overlay and removes
// it 0.2 s of game time later. Callers pair every Start with one Stop: each Start raises an
// overlay of its own, and each Stop takes down one that is not already leaving, so two
// quick Stops after two Starts leave none behind.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"

class TransitionFX : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Core/TransitionFX";
    static constexpr std::string_view runtimeName = "TransitionFX";
    static constexpr float LeaveSeconds = 0.2f;

    engine::Ref<engine::Animator> anim;  // template field: states "FX-0-In" and "FX-0-Out"

    static void Start(int fxID);
    static void Stop();
    static TransitionFX* Find();  // the first active overlay, by its name

    bool Leaving() const { return leaving; }

    static void Describe(engine::ComponentType<TransitionFX>& type);

protected:
    using engine::Component::Start;
    void Awake() override;  // plays "FX-0-In"

private:
    engine::Routine Leave();

    bool leaving = false;
};
