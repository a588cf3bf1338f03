#pragma once
// SkeletonFixShader: placed by content on rig graphics; when first shown it gives every
// material below its object the shader registry's skeleton shader.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class SkeletonFixShader : public engine::Component {
public:
    // The registry's key of the rigs' shader (skeleton::kSkeletonShader, lower-cased).
    static constexpr std::string_view ShaderKey = "skeleton/graphic";

    static void Describe(engine::ComponentType<SkeletonFixShader>& type);

protected:
    void Start() override;
};
