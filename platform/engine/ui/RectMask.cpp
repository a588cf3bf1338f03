/*
 * Registers RectMask under its name for templates; Describe adds nothing, as there are no fields.
 */
#include "engine/ui/RectMask.h"

#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {
const ComponentRegistration<RectMask> registration("RectMask");
}

void RectMask::Describe(ComponentType<RectMask>&) {}

}  // namespace engine::ui
