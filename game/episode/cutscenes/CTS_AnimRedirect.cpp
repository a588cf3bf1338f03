/*
 * Forwards a parameterless animation event to the cutscene the template links; Describe exposes
 * OnFinish by name so that templates can refer to it.
 */
#include "game/episode/cutscenes/CTS_AnimRedirect.h"

#include "engine/templates/ComponentType.h"
#include "game/episode/cutscenes/NarrativeCutScene.h"

static const engine::ComponentRegistration<CTS_AnimRedirect> registration("CTS_AnimRedirect");

void CTS_AnimRedirect::Describe(engine::ComponentType<CTS_AnimRedirect>& type) {
    type.Field("narrativeCutscene", &CTS_AnimRedirect::narrativeCutscene)
        .Method("OnFinish", &CTS_AnimRedirect::OnFinish);
}

void CTS_AnimRedirect::OnFinish() {
    // Without a linked cutscene the event is ignored.
    if (narrativeCutscene) narrativeCutscene->OnFinish();
}
