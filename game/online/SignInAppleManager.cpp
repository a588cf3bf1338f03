/*
 * Registers the component type under its name and adds no behaviour.
 */
#include "game/online/SignInAppleManager.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<SignInAppleManager> registration("SignInAppleManager");
