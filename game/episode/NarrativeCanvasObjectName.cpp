// NarrativeCanvas: "objectName VARIABLE", the player names something in the story. The
// name is kept as the variable and as the preference of that name, so that a replay
// reuses it instead of asking again.
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/PopupObjectName.h"

namespace {

constexpr double kBeforePopup = 0.25;
constexpr double kAfterName = 0.5;

}  // namespace

void NarrativeCanvas::Command_ObjectName(const std::vector<std::string>& parameters,
                                         dialogue::Completion done) {
    if (parameters.empty() || !varsRAM) return done();
    const std::string& variable = parameters[0];
    if (RuntimeProgress_IsPlaying({}, "objectName")) {
        const std::string stored = engine::prefs::Shared().GetString(variable);
        if (!stored.empty()) {
            varsRAM->SetValue(variable, stored);
            return done();
        }
    }
    StartRoutine(CR_ObjectName(variable, std::move(done)));
}

engine::Routine NarrativeCanvas::CR_ObjectName(std::string variable, dialogue::Completion done) {
    co_await engine::WaitForSeconds(kBeforePopup);
    if (clickScreen) clickScreen->SetActive(false);
    waitingForLineContinue = true;
    // The popup closes itself before it hands the name over.
    const auto onAccept = [self = engine::Ref<NarrativeCanvas>(this), variable, done](const std::string& name,
                                                                                      PopupObjectName*) {
        if (self) self->StartRoutine(self->CR_ObjectNameFinish(variable, name, done));
    };
    if (!PopupObjectName::Show(onAccept)) {
        if (clickScreen) clickScreen->SetActive(true);
        waitingForLineContinue = false;
        done();
    }
}

engine::Routine NarrativeCanvas::CR_ObjectNameFinish(std::string variable, std::string name,
                                                     dialogue::Completion done) {
    if (varsRAM) varsRAM->SetValue(variable, name);
    engine::prefs::Shared().SetString(variable, name);
    co_await engine::WaitForSeconds(kAfterName);
    if (clickScreen) clickScreen->SetActive(true);
    waitingForLineContinue = false;
    done();
}
