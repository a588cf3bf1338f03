/*
 * Relays animation events to the linked CabanerCTS, so that an animator on a different object can
 * drive the same presentation. No state is kept here beyond that link: each handler checks it and
 * forwards at once, and an event that finds it empty does nothing.
 */
#include "game/episode/cutscenes/CabanerCTS_Anim.h"

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/episode/cutscenes/CabanerCTS.h"

static const engine::ComponentRegistration<CabanerCTS_Anim> registration("CabanerCTS_Anim");

void CabanerCTS_Anim::Describe(engine::ComponentType<CabanerCTS_Anim>& type) {
    type.Field("cabanerCTS", &CabanerCTS_Anim::cabanerCTS)
        .Method("PlayAnimCTS_Shot1", &CabanerCTS_Anim::PlayAnimCTS_Shot1)
        .Method("PlayAnimCTS_Shot2", &CabanerCTS_Anim::PlayAnimCTS_Shot2)
        .Method("PlayAnimCTS_Shot3", &CabanerCTS_Anim::PlayAnimCTS_Shot3)
        .Method("PlayAnimCTS_RestoreNarrative", &CabanerCTS_Anim::PlayAnimCTS_RestoreNarrative)
        .Method("PlayAnimCTS_Finish", &CabanerCTS_Anim::PlayAnimCTS_Finish);
}

void CabanerCTS_Anim::PlayAnimCTS_Shot1() {
    if (cabanerCTS) cabanerCTS->PlayAnimCTS_Shot1();
}
void CabanerCTS_Anim::PlayAnimCTS_Shot2() {
    if (cabanerCTS) cabanerCTS->PlayAnimCTS_Shot2();
}
void CabanerCTS_Anim::PlayAnimCTS_Shot3() {
    if (cabanerCTS) cabanerCTS->PlayAnimCTS_Shot3();
}
// Invokes the onHide callback directly and not through the method of the same name on CabanerCTS,
// so a change to that method does not reach events relayed here.
void CabanerCTS_Anim::PlayAnimCTS_RestoreNarrative() {
    if (cabanerCTS) ActionExtensions::SafeInvoke(cabanerCTS->onHide);
}
void CabanerCTS_Anim::PlayAnimCTS_Finish() {
    if (cabanerCTS) cabanerCTS->PlayAnimCTS_Finish();
}
