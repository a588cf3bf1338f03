#include "game/core/widgets/IdLabel.h"

#include "engine/templates/ComponentType.h"
#include "engine/ui/Label.h"
#include "game/online/FirebaseManager.h"

namespace {
const engine::ComponentRegistration<IdLabel> registration("IdLabel");
}  // namespace

void IdLabel::Start() {
    if (auto* label = GetComponent<engine::ui::Label>()) label->SetText(FirebaseManager::PlayerId());
}
