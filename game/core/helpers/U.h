#pragma once
// U: the shortest forms of the text tests, and tests of the active scene's name
// (ordinal, exact case).
//   if (U::SceneIs("3_Narrative")) ...
#include <string_view>

#include "game/core/helpers/ExtensionMethod.h"

class U {
public:
    U() = delete;

    template <class T>
    static bool NullEmpty(const T& text) {
        return ExtensionMethod::NullEmpty(text);
    }
    template <class T>
    static bool NotNullEmpty(const T& text) {
        return ExtensionMethod::NotNullEmpty(text);
    }

    static bool SceneIs(std::string_view sceneName);
    static bool SceneNotIs(std::string_view sceneName);
};
