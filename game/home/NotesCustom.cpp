/*
 * Keeps a copy of the card and fills the labels whose object names, compared in lower case, match
 * the known ones.
 */
#include "game/home/NotesCustom.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Label.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"

static const engine::ComponentRegistration<NotesCustom> registration("NotesCustom");

void NotesCustom::Init(const BookCharacterCard& memberCard) {
    if (memberCard.keyName.empty()) return;
    card = memberCard;
    const Cabaners* cabaners = App::GetCabaners();
    for (engine::ui::Label* label : Owner().GetComponentsInChildren<engine::ui::Label>(true)) {
        const std::string name = textcase::Lower(label->Owner().Name());
        if (name == "nametx") {
            // Without the cast data the member's key stands in for the name.
            label->SetText(cabaners ? cabaners->GetInGameName(card.keyName) : card.keyName);
        } else if (name == "line0tx" || name == "line1tx" || name == "line2tx") {
            label->SetText(card.GetLine(name[4] - '0'));
        }
    }
}
