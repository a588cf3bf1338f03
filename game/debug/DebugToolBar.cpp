/*
 * Sets the scale of game time from four buttons and colours their backgrounds to match. Each speed
 * handler goes through SetSpeed, which changes both together. Awake only reveals the look, so the
 * colours stay as the template has them until a first press.
 */
#include "game/debug/DebugToolBar.h"

#include "engine/math/Color.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/debug/internal/ShowLook.h"

static const engine::ComponentRegistration<DebugToolBar> registration("DebugToolBar");

namespace {

constexpr engine::Color Chosen = engine::Color::FromBytes(0x4C, 0xD9, 0x64);
constexpr engine::Color Other = engine::Color::FromBytes(0xFF, 0xFF, 0xFF);

}  // namespace

void DebugToolBar::Describe(engine::ComponentType<DebugToolBar>& type) {
    type.Field("playBG", &DebugToolBar::playBG)
        .Field("stopBG", &DebugToolBar::stopBG)
        .Field("turtlePlayBG", &DebugToolBar::turtlePlayBG)
        .Field("fastPlayBG", &DebugToolBar::fastPlayBG)
        .Field("turtlePlay", &DebugToolBar::turtlePlay)
        .Field("fastPlay", &DebugToolBar::fastPlay)
        .Method("OnPlay", &DebugToolBar::OnPlay)
        .Method("OnStop", &DebugToolBar::OnStop)
        .Method("OnTurtlePlay", &DebugToolBar::OnTurtlePlay)
        .Method("OnFastPlay", &DebugToolBar::OnFastPlay)
        .Method("OnClick", &DebugToolBar::OnClick);
}

void DebugToolBar::Awake() {
    debugtools::ShowLook(Owner());
}

void DebugToolBar::OnPlay() {
    SetSpeed(1, playBG);
}

void DebugToolBar::OnStop() {
    SetSpeed(0, stopBG);
}

void DebugToolBar::OnTurtlePlay() {
    SetSpeed(turtlePlay, turtlePlayBG);
}

void DebugToolBar::OnFastPlay() {
    SetSpeed(fastPlay, fastPlayBG);
}

// The chosen background is recognised by its address, so callers must pass one of the four members
// themselves; a copy would match none and turn every button white. With turtlePlay at 0.1, ten
// real seconds give one second of game time.
void DebugToolBar::SetSpeed(float timeScale, const engine::Ref<engine::ui::Image>& chosen) {
    engine::Time::SetTimeScale(timeScale);
    for (const auto* background : {&playBG, &stopBG, &turtlePlayBG, &fastPlayBG}) {
        // A background the template left unset is skipped, while the speed still changes.
        if (engine::ui::Image* image = background->Get())
            image->color = background == &chosen ? Chosen : Other;
    }
}

// The curtain waits in game time: stopped or slowed time would leave the screen covered.
void DebugToolBar::OnClick(const std::string& code) {
    if (code != "openTransition") return;
    OnPlay();
    ScreenLoader::Open("2_MyLibrary", false);
}
