#include "game/episode/stage/NarrativeDialogSnapshot.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<NarrativeDialogSnapshot> registration("NarrativeDialogSnapshot");

void NarrativeDialogSnapshot::Describe(engine::ComponentType<NarrativeDialogSnapshot>& type) {
    type.Field("cabanerPic", &NarrativeDialogSnapshot::cabanerPic);
}

void NarrativeDialogSnapshot::Prepare() {
    Owner().SetActive(true);
    if (cabanerPic) cabanerPic->Owner().SetActive(false);
}
