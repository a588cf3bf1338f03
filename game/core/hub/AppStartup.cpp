// App::Startup: builds the core object "Core/CoreInstance" once; the composition root adds
// its services (CoreServices), in the one order the game relies on.
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreMain.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/core/ports/CoreServices.h"
#include "game/core/ports/Port.h"

namespace {

// A failed build leaves no half-made core object behind: the next runner builds afresh.
bool Abandon(engine::GameObject& core) {
    engine::Destroy(&core);
    App::_main = nullptr;
    App::_net = nullptr;
    return false;
}

}  // namespace

bool App::Startup() {
    if (!_main) isInitialized = false;
    if (isInitialized) return true;
    _debugModeEnabled = false;

    const auto source = engine::Resources::Load<engine::Template>("Core/CoreInstance");
    if (!source) {
        engine::log::Error("the core object template \"Core/CoreInstance\" is missing");
        return false;
    }
    engine::GameObject& core = *engine::Instantiate(*source);
    core.SetName("CoreInstance");

    _main = core.GetComponent<CoreMain>();
    _net = core.GetComponent<CoreNetwork>();
    if (!_main || !_net) {
        engine::log::Error("the core object needs CoreMain and CoreNetwork on its root");
        return Abandon(core);
    }
    if (!Port<CoreServices>::Get().Build(core)) return Abandon(core);

    HapticsSupported = false;
    LoadLanguage();
    isInitialized = true;
    return true;
}
