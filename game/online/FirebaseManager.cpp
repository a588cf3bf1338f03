#include "game/online/FirebaseManager.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<FirebaseManager> registration("FirebaseManager");

void FirebaseManager::Init() {}
