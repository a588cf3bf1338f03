#include "game/core/content/CoreShader.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<CoreShader> registration("CoreShader");

void CoreShader::Init() {}
