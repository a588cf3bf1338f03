#pragma once
// DebugToolBar: buttons that set the speed of game time (engine::Time's scale): play (1),
// stop (0: scaled time stands still), slow (turtlePlay) and fast (fastPlay). The button of
// the speed in force has a green background, the others white. The template
// "Core/DebugToolBar" carries it; OnClick("openTransition") goes back to the home scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"

class DebugToolBar : public engine::Component {
public:
    // Template fields.
    engine::Ref<engine::ui::Image> playBG;
    engine::Ref<engine::ui::Image> stopBG;
    engine::Ref<engine::ui::Image> turtlePlayBG;
    engine::Ref<engine::ui::Image> fastPlayBG;
    float turtlePlay = 0.1f;
    float fastPlay = 5;

    void OnPlay();
    void OnStop();
    void OnTurtlePlay();
    void OnFastPlay();
    void OnClick(const std::string& code);

    static void Describe(engine::ComponentType<DebugToolBar>& type);

protected:
    void Awake() override;

private:
    void SetSpeed(float timeScale, const engine::Ref<engine::ui::Image>& chosen);
};
