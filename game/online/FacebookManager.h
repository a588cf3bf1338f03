#pragma once
#include "engine/core/Component.h"

class FacebookManager : public engine::Component {
public:
    void Init();
};
