#pragma once
// CTS_AnimRedirect: hands the "OnFinish" event of an animation on another object of a
// story cutscene to its NarrativeCutScene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

class NarrativeCutScene;

class CTS_AnimRedirect : public engine::Component {
public:
    engine::Ref<NarrativeCutScene> narrativeCutscene;

    void OnFinish();

    static void Describe(engine::ComponentType<CTS_AnimRedirect>& type);
};
