#pragma once
// NarrativeScriptRunner: the scene component that holds the episode's dialogue runner, a
// child of the episode canvas in the scene. The canvas wires its presenter, storage and
// hooks; the runner's diagnostics go to the engine log.
#include "dialogue/runtime/Runner.h"
#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class NarrativeScriptRunner : public engine::Component {
public:
    NarrativeScriptRunner();

    dialogue::Runner runner;

    static void Describe(engine::ComponentType<NarrativeScriptRunner>& type);
};
