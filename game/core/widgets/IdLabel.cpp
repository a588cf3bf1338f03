/*
 * Writes the account's player id into the label once, so a later sign-in does not update it;
 * without a label nothing happens.
 */
#include "game/core/widgets/IdLabel.h"

#include "engine/templates/ComponentType.h"
#include "engine/ui/Label.h"
#include "game/core/ports/OnlineAccount.h"
#include "game/core/ports/Port.h"

namespace {
const engine::ComponentRegistration<IdLabel> registration("IdLabel");
}  // namespace

void IdLabel::Start() {
    if (auto* label = GetComponent<engine::ui::Label>())
        label->SetText(Port<OnlineAccount>::Get().PlayerId());
}
