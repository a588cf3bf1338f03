/*
 * When the component starts, hands its own object and the skeleton shader key to the shader
 * registry; without a registry nothing changes.
 */
#include "game/avatars/SkeletonFixShader.h"

#include "engine/templates/ComponentType.h"
#include "game/core/content/CoreShader.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<SkeletonFixShader> registration("SkeletonFixShader");

void SkeletonFixShader::Describe(engine::ComponentType<SkeletonFixShader>&) {}

void SkeletonFixShader::Start() {
    if (CoreShader* shaders = App::GetShaders()) shaders->ReplaceShader(Owner(), ShaderKey);
}
