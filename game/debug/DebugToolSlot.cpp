/*
 * Puts the tool's template under the slot's own object, once, when the slot awakes. A template
 * that does not load leaves the slot empty with a warning.
 */
#include "game/debug/DebugToolSlot.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<DebugToolSlot> registration("DebugToolSlot");

void DebugToolSlot::Describe(engine::ComponentType<DebugToolSlot>& type) {
    type.Field("tool", &DebugToolSlot::tool);
}

void DebugToolSlot::Awake() {
    // Debug mode is read only here: switching it on later does not bring the tool.
    if (!App::_debugModeEnabled) return;
    const auto source = engine::Resources::Load<engine::Template>(tool);
    if (!source) {
        engine::log::Warning("debug tool template missing: " + tool);
        return;
    }
    engine::Instantiate(*source, &Owner());
}
