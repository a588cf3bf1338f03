#pragma once
// FTUE_HUBRestart: the tip step inside the settings hub that shows where to restart a
// book: tip 1 while the hub is open; when the hub reports it closed ("HUB", "close") tip 2,
// whose tap stores the restart mark (Game::FTUE_Restart), saves and ends the step.
#include "engine/routines/Routine.h"
#include "game/home/FTUE_Runner.h"

namespace engine::ui {
class Camera;
}

class FTUE_HUBRestart : public FTUE_Runner {
public:
    engine::Ref<engine::ui::Camera> uiCamera;
    engine::Ref<engine::GameObject> tutorialTipReset1;
    engine::Ref<engine::GameObject> tutorialTipReset2;

    bool OnStart() override;  // true
    bool OnEvent(const std::string& key, const std::string& value) override;
    void OnClickPanel();  // bound to the step's panel

    static void Describe(engine::ComponentType<FTUE_HUBRestart>& type);

private:
    engine::Routine Finish();
};
