/*
 * Registers the component by name and, as each one is constructed, sends its dialogue runner's
 * messages to the engine log, warnings as warnings and other levels as debug lines.
 */
#include "game/episode/NarrativeScriptRunner.h"

#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<NarrativeScriptRunner> registration("NarrativeScriptRunner");

void NarrativeScriptRunner::Describe(engine::ComponentType<NarrativeScriptRunner>&) {}

NarrativeScriptRunner::NarrativeScriptRunner() {
    runner.log = [](dialogue::LogLevel level, const std::string& message) {
        if (level == dialogue::LogLevel::Warning) {
            engine::log::Warning("dialogue: " + message);
        } else {
            engine::log::Debug("dialogue: " + message);
        }
    };
}
