#include "game/home/RunnerLibrary.h"

#include "engine/templates/ComponentType.h"
#include "game/core/App.h"

static const engine::ComponentRegistration<RunnerLibrary> registration("RunnerLibrary");

void RunnerLibrary::Describe(engine::ComponentType<RunnerLibrary>& type) {
    type.Inherit<Runner>();
}

RunnerLibrary* RunnerLibrary::GetInstance() {
    return dynamic_cast<RunnerLibrary*>(App::GetRunner());
}
