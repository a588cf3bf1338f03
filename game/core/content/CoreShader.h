#pragma once
// CoreShader: the shader registry used to rebind the materials of loaded content.
// It lives below the core object; start-up calls Init.
#include "engine/core/Component.h"

class CoreShader : public engine::Component {
public:
    void Init();
};
