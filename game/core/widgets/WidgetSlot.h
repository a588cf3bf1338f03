#pragma once
// WidgetSlot: puts a built-in widget template under its own object when created, so that
// several screens carry one widget (the currency counters of a header) without copies.
// The slot's rectangle places the widget; the widget's root usually fills it.
//   {"type": "WidgetSlot", "fields": {"widget": "Widgets/TopBarCounters"}}
#include <string>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class WidgetSlot : public engine::Component {
public:
    std::string widget;  // the template path

    static void Describe(engine::ComponentType<WidgetSlot>& type);

protected:
    void Awake() override;
};
