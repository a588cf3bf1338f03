#pragma once
#include "engine/core/Component.h"

class AdsManager : public engine::Component {
public:
    void Initialize();
};
