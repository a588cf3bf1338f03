#include "game/episode/stage/NarrativeDialogGroup.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<NarrativeDialogGroup> registration("NarrativeDialogGroup");

void NarrativeDialogGroup::Describe(engine::ComponentType<NarrativeDialogGroup>& type) {
    type.Field("textRoot", &NarrativeDialogGroup::textRoot)
        .Field("root", &NarrativeDialogGroup::root)
        .Field("continueItem", &NarrativeDialogGroup::continueItem)
        .Field("text", &NarrativeDialogGroup::text);
}

void NarrativeDialogGroup::ShowGroup(bool show) {
    if (root) root->SetActive(show);
}

void NarrativeDialogGroup::ShowText(bool show) {
    if (show && root) root->SetActive(true);
    ShowTalk(show);
    if (textRoot) textRoot->SetActive(show);
}

void NarrativeDialogGroup::ShowTalk(bool show) {
    if (textRoot) textRoot->SetActive(show);
}
