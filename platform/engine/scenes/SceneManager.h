#pragma once
// Scenes by name: a scene is the template resources/Scenes/<name>.json whose root's
// children become the world's root objects. A load request takes effect at the end
// of the frame, never inside the call: every root object not marked to survive
// (DontDestroyOnLoad) is destroyed, the scene's objects are copied in and get their
// Awake, then SceneLoaded is raised. The last request of a frame wins.
#include <string>
#include <string_view>

#include "engine/events/Event.h"

namespace engine {

class SceneManager {
public:
    // False, with an error log line, when there is no such scene; nothing changes then.
    static bool LoadScene(std::string_view name);
    static const std::string& ActiveSceneName();  // "" before the first load
    static Event<const std::string&>& SceneLoaded();
};

namespace detail {
void ApplyPendingSceneLoad();  // the frame loop's end-of-frame step
}

}  // namespace engine
