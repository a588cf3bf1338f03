#pragma once
// IdLabel: shows the signed-in player's backend id in the label on its object when it
// starts; empty when nobody is signed in.
#include "engine/core/Component.h"

class IdLabel : public engine::Component {
protected:
    void Start() override;
};
