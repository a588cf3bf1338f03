#include "game/online/AdsManager.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<AdsManager> registration("AdsManager");

void AdsManager::Initialize() {}
