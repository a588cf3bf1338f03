#pragma once
// RunnerNarrative: the controller of a book's episode scene. Its creation sets the scene's
// first frame rate and enters the game like every runner; the episode itself is played by
// the scene's NarrativeCanvas. OnClick and OnEvent keep the base behaviour.
#include "game/core/launch/Runner.h"

class RunnerNarrative : public Runner {
public:
    static void Describe(engine::ComponentType<RunnerNarrative>& type);

protected:
    void Awake() override;
};
