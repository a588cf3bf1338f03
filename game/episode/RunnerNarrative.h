#pragma once
// RunnerNarrative: the controller of a book's episode scene. It keeps the base
// OnClick and OnEvent; the episode player comes later.
#include "game/core/Runner.h"

class RunnerNarrative : public Runner {
public:
    static void Describe(engine::ComponentType<RunnerNarrative>& type);
};
