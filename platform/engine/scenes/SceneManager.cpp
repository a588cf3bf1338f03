/*
 * Splits a scene change into a request and its execution. LoadScene checks that the template loads
 * and stores the name in the engine state; ApplyPendingSceneLoad later takes that name, replaces
 * the root objects and raises the event.
 */
#include "engine/scenes/SceneManager.h"

#include "engine/internal/EngineState.h"
#include "engine/log/Log.h"
#include "engine/templates/Template.h"
#include "engine/templates/internal/Instantiation.h"

namespace engine {
namespace {

std::shared_ptr<Template> SceneTemplate(std::string_view name) {
    return Resources::Load<Template>("Scenes/" + std::string(name));
}

}  // namespace

bool SceneManager::LoadScene(std::string_view name) {
    if (name.empty() || !SceneTemplate(name)) {
        log::Error("no such scene: " + std::string(name));
        return false;
    }
    detail::State().scenes.pendingName = std::string(name);
    return true;
}

const std::string& SceneManager::ActiveSceneName() {
    return detail::State().scenes.activeName;
}

Event<const std::string&>& SceneManager::SceneLoaded() {
    return detail::State().scenes.loaded;
}

void detail::ApplyPendingSceneLoad() {
    auto& state = State();
    if (state.scenes.pendingName.empty()) return;
    const std::string name = std::move(state.scenes.pendingName);
    // A moved-from string has no guaranteed content, so it is emptied explicitly. Doing this
    // before objects are created keeps a request made from Awake or a SceneLoaded handler for the
    // next call.
    state.scenes.pendingName.clear();
    const auto scene = SceneTemplate(name);
    if (!scene) return;  // checked when asked; the cache keeps it

    state.world.DestroyRoots(/*keepPersistent=*/true);

    // Set before instantiation, so Awake code already sees the new scene's name and load time.
    state.scenes.activeName = name;
    state.time.sceneLoadTotal = state.time.total;
    InstantiateChildrenAsRoots(scene->Root());
    state.scenes.loaded.Raise(name);
}

}  // namespace engine
