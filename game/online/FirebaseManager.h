#pragma once
#include "engine/core/Component.h"

class FirebaseManager : public engine::Component {
public:
    void Init();
};
