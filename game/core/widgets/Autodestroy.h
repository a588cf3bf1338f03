#pragma once
// Autodestroy: destroys its own object lifeTime seconds of game time after the object is
// switched on (at once for 0 or less). Switching the object off first cancels it; the
// next switch-on starts the count again.
#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class Autodestroy : public engine::Component {
public:
    float lifeTime = 0;

    static void Describe(engine::ComponentType<Autodestroy>& type);

protected:
    void OnEnable() override;
};
