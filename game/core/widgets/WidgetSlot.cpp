/*
 * When the slot awakes, loads the template its field names and makes an instance under the slot's
 * own object; a path that loads nothing only logs a warning.
 */
#include "game/core/widgets/WidgetSlot.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"

static const engine::ComponentRegistration<WidgetSlot> registration("WidgetSlot");

void WidgetSlot::Describe(engine::ComponentType<WidgetSlot>& type) {
    type.Field("widget", &WidgetSlot::widget);
}

void WidgetSlot::Awake() {
    const auto source = engine::Resources::Load<engine::Template>(widget);
    if (!source) {
        engine::log::Warning("widget template missing: " + widget);
        return;
    }
    // The instance is given the template's exact name, whatever Instantiate called it.
    engine::Instantiate(*source, &Owner())->SetName(source->Name());
}
