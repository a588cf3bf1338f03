#pragma once
// AutofocusScroll: brings a named item of a horizontal list into view. Focus finds the
// first child of the list's content with that name (any letter case); when that child is
// active, the content slides horizontally in a quarter of a second until the child's
// pivot stands where the content's own pivot stands at anchored x 0, plus offsetX (for
// content anchored at the list's left edge: offsetX from that edge). An inactive first
// match, or none, leaves the list alone.
//   autofocus->Focus("Joan");   // the cast page of Joan
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/ScrollView.h"

class AutofocusScroll : public engine::Component {
public:
    static constexpr float FocusSeconds = 0.25f;

    engine::Ref<engine::ui::ScrollView> _scrollRectComponent;
    engine::Ref<engine::GameObject> _container;  // the list content that moves
    float offsetX = 0;

    void Focus(std::string_view itemName);

    static void Describe(engine::ComponentType<AutofocusScroll>& type);
};
