/*
 * Registers the component and binds its one template field; no behaviour is added here.
 */
#include "game/core/widgets/UtilFaceCamera.h"

#include "engine/templates/ComponentType.h"

namespace {
const engine::ComponentRegistration<UtilFaceCamera> registration("UtilFaceCamera");
}  // namespace

void UtilFaceCamera::Describe(engine::ComponentType<UtilFaceCamera>& type) {
    type.Field("lookCamera", &UtilFaceCamera::lookCamera);
}
