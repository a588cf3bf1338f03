#include "game/core/launch/CoreMain.h"

#include "engine/Engine.h"
#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "kits/Kits.h"

static const engine::ComponentRegistration<CoreMain> registration("CoreMain");

void CoreMain::Awake() {
    engine::DontDestroyOnLoad(&Owner());
    // Kit answers arrive only here, early in each frame; one subscription per core object.
    kitsPolling = engine::Engine::ServicesStep().Subscribe([] { kits::Poll(); });
}

void CoreMain::OnDestroy() {
    engine::Engine::ServicesStep().Unsubscribe(kitsPolling);
}

void CoreMain::OnApplicationPause(bool paused) {
    App::UpdateLocalNotifications(paused);
}
