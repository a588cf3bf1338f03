/*
 * Passes a tap to the PopupManager found up the hierarchy, which decides whether the front popup
 * may close; without one the tap does nothing.
 */
#include "game/core/ui/PopupBackground.h"

#include "engine/templates/ComponentType.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupBackground> registration("PopupBackground");

void PopupBackground::Describe(engine::ComponentType<PopupBackground>&) {}

void PopupBackground::OnPointerClick(const engine::ui::PointerEvent&) {
    if (auto* manager = Owner().GetComponentInParent<PopupManager>()) manager->OnBackgroundClicked();
}
