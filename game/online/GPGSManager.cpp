#include "game/online/GPGSManager.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<GPGSManager> registration("GPGSManager");

void GPGSManager::Init() {}
