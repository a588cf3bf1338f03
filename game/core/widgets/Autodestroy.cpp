/*
 * Starts a timer on each enable, tied to this component, and when it runs out destroys the whole
 * owning object, not just the component.
 */
#include "game/core/widgets/Autodestroy.h"

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/TimingExtensions.h"

namespace {
const engine::ComponentRegistration<Autodestroy> registration("Autodestroy");
}  // namespace

void Autodestroy::Describe(engine::ComponentType<Autodestroy>& type) {
    type.Field("lifeTime", &Autodestroy::lifeTime);
}

void Autodestroy::OnEnable() {
    TimingExtensions::DoAfterSeconds(*this, lifeTime, [this] { engine::Destroy(&Owner()); });
}
