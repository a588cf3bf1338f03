#pragma once
// RunnerLibrary: the controller of the home scene "2_MyLibrary". For now it is a plain
// runner; the home screen gives the CoreEvent vocabulary its meaning later.
#include "game/core/Runner.h"

class RunnerLibrary : public Runner {
public:
    // The active runner when it is the home screen's, else none.
    static RunnerLibrary* GetInstance();

    static void Describe(engine::ComponentType<RunnerLibrary>& type);
};
