#pragma once
// CabanerCTS_Anim: hands the animation events of another object of a cast introduction
// to its CabanerCTS.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

class CabanerCTS;

class CabanerCTS_Anim : public engine::Component {
public:
    engine::Ref<CabanerCTS> cabanerCTS;

    void PlayAnimCTS_Shot1();
    void PlayAnimCTS_Shot2();
    void PlayAnimCTS_Shot3();
    void PlayAnimCTS_RestoreNarrative();
    void PlayAnimCTS_Finish();

    static void Describe(engine::ComponentType<CabanerCTS_Anim>& type);
};
