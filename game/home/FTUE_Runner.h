#pragma once
// FTUE_Runner: one step of a chain of tip steps; each step names the next, started when it
// completes. A step can lift a button above its dimming backdrop (FocusButton: a drawing
// layer of its own, sort order 200) and put it back (UnfocusButton). Steps hear reports
// through OnEvent; in this game nothing delivers them (the runners' FTUE_SendEvent does
// nothing), so a chain only moves when code calls it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Image;
}

class FTUE_Runner : public engine::Component {
public:
    static constexpr int kFocusSortOrder = 200;  // above the tip overlay ("Modal")

    engine::Ref<FTUE_Runner> nextStep;
    engine::Ref<engine::ui::Image> background;  // the step's dimming backdrop, or none
    bool completed = false;

    virtual bool OnStart();      // base: nothing, false
    virtual void OnCompleted();  // base: the step's own object goes
    virtual bool OnEvent(const std::string& key, const std::string& value);  // base: false
    void FocusButton(engine::GameObject* button);
    void UnfocusButton(engine::GameObject* button);
    // Completes the step, starts the next one, then OnCompleted; true.
    virtual bool AdvanceStep();

    bool isCompleted() const { return completed; }
    static void CloseTutorialTip(engine::GameObject& tip);  // plays "TutorialPanel_ScaleDown"
    void DisableBackground();
    void FadeInBackground();
    void FadeOutBackground();

    static void Describe(engine::ComponentType<FTUE_Runner>& type);
};
