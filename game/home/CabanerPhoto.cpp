/*
 * Registers the tile component and lets a template set its cast key.
 */
#include "game/home/CabanerPhoto.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<CabanerPhoto> registration("CabanerPhoto");

void CabanerPhoto::Describe(engine::ComponentType<CabanerPhoto>& type) {
    type.Field("cabanerKey", &CabanerPhoto::cabanerKey);
}
