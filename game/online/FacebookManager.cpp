#include "game/online/FacebookManager.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<FacebookManager> registration("FacebookManager");

void FacebookManager::Init() {}
