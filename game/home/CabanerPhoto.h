#pragma once
// CabanerPhoto: one fixed tile of the older cast screen's wall, for one cast member.
#include <string>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class CabanerPhoto : public engine::Component {
public:
    std::string cabanerKey;  // the cast key shown

    static void Describe(engine::ComponentType<CabanerPhoto>& type);
};
