/*
 * Registers the mask under its template name and binds its one field, the picture.
 */
#include "engine/ui/AlphaMask.h"

#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {
const ComponentRegistration<AlphaMask> registration("AlphaMask");
}

void AlphaMask::Describe(ComponentType<AlphaMask>& type) {
    type.Field("picture", &AlphaMask::picture);
}

}  // namespace engine::ui
