/*
 * Scrolls a list to a named child by moving the list's content, not the scroll view. Focus looks
 * the child up, brings the layout up to date, measures both pivots in the view's local units and
 * starts a tween to the resulting anchored x. Without a container or a view it does nothing.
 */
#include "game/core/widgets/AutofocusScroll.h"

#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Layout.h"
#include "game/core/helpers/TextCase.h"

namespace {

const engine::ComponentRegistration<AutofocusScroll> registration("AutofocusScroll");

// The object's pivot in another object's local units.
engine::Vector2 PivotIn(const engine::ui::ResolvedRect& space, const engine::GameObject& object) {
    const engine::ui::Placement at = engine::ui::Resolve(object).placement;
    return space.ToLocal({at.x, static_cast<float>(engine::ui::kCanvas.height) - at.y});
}

// Looks at direct children only, in child order, so a deeper object of that name is not found.
engine::GameObject* FirstChildNamed(const engine::GameObject& parent, std::string_view name) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::GameObject* child = parent.Child(i);
        if (textcase::EqualIgnoringCase(child->Name(), name)) return child;
    }
    return nullptr;
}

}  // namespace

void AutofocusScroll::Describe(engine::ComponentType<AutofocusScroll>& type) {
    type.Field("_scrollRectComponent", &AutofocusScroll::_scrollRectComponent)
        .Field("_container", &AutofocusScroll::_container)
        .Field("offsetX", &AutofocusScroll::offsetX);
}

void AutofocusScroll::Focus(std::string_view itemName) {
    if (!_container || !_scrollRectComponent) return;
    const engine::GameObject* item = FirstChildNamed(*_container, itemName);
    if (!item || !item->ActiveInHierarchy()) return;

    // Rows placed by a layout group only know their places once it has run.
    engine::ui::LayoutRebuilder::RebuildAll();
    const engine::ui::ResolvedRect view = engine::ui::Resolve(_scrollRectComponent->Owner());
    const float containerX = PivotIn(view, *_container).x;
    const float itemX = PivotIn(view, *item).x;
    // The target does not depend on the current scroll, because content and item move together.
    // With the content's pivot at -100, the item's at 200 and offsetX 20, the content goes to -100
    // - 200 + 20 = -280.
    engine::tween::MoveAnchoredX(*_container, containerX - itemX + offsetX, FocusSeconds);
}
