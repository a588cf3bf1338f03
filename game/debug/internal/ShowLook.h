#pragma once
// Internal to the debug tools. A debug tool's look lives in children that start switched
// off in its template: a release build, which has no debug component, shows nothing, and
// in a debug build the tool's component switches them on here.
#include "engine/core/GameObject.h"

namespace debugtools {

inline void ShowLook(engine::GameObject& tool) {
    for (std::size_t i = 0; i < tool.ChildCount(); ++i) tool.Child(i)->SetActive(true);
}

}  // namespace debugtools
