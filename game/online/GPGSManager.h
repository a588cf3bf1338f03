#pragma once
#include "engine/core/Component.h"

class GPGSManager : public engine::Component {
public:
    void Init();
};
