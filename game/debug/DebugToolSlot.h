#pragma once
// DebugToolSlot: puts a debug tool's template (e.g. "Core/DebugToolBar") under its own
// object when created in the hub's debug mode, so a scene can carry a tool without copying
// it. Release builds
// lack this type, skip it in the scene and so never make the tool.
//   {"type": "DebugToolSlot", "fields": {"tool": "Core/DebugToolBar"}}
#include <string>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class DebugToolSlot : public engine::Component {
public:
    std::string tool;  // the tool's template path

    static void Describe(engine::ComponentType<DebugToolSlot>& type);

protected:
    void Awake() override;
};
