#pragma once
// Button: a click while interactable raises onClick for code and runs the calls the
// template binds by method name (MethodCall.h), code listeners first.
//   {"type": "Button", "fields": {"onClick": [{"target": {"ref": ""}, "component": "PopupInfo",
//                                              "method": "OnPopupPanelButtonClick", "text": "ok"}]}}
//   button->onClick.Subscribe([this] { Close(); });   // onClick.Clear() drops code listeners only
#include <vector>

#include "engine/events/Event.h"
#include "engine/ui/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;
    std::vector<MethodCall> onClickCalls;  // the template's "onClick"

    void OnPointerClick(const PointerEvent& event) override;
    // What a click does, for code that presses the button itself; nothing while not interactable.
    void Click();

    static void Describe(ComponentType<Button>& type);
};

}  // namespace engine::ui
