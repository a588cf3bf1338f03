#pragma once
// MethodCall: a call that a template binds to a widget's event, by method name on a
// component of an object of the same template (the engine's CallMethod). The component is
// named by its registered type; without one, every component of the object that has the
// method is called. Clicks pass the written argument; value changes (toggle, slider,
// dropdown, text input) pass their new value in its place: a bool or int as integer (and
// number), a float as number, a text as text.
//   "onClick": [{"target": {"ref": ""}, "component": "PopupStore", "method": "Close", "text": "close"}]
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {

struct MethodCall {
    Ref<GameObject> target;
    std::string component;  // registered type name; "" = any that has the method
    std::string method;
    std::string text;
    int integer = 0;
    float number = 0;

    MethodArgument Written() const { return {text, integer, number}; }
    // False when the target is gone or nothing on it has the method (logged in debug builds).
    bool Invoke(const MethodArgument& argument) const;

    static void Describe(Fields<MethodCall>& fields);
};

void InvokeAll(const std::vector<MethodCall>& calls);  // each with its written argument
void InvokeAll(const std::vector<MethodCall>& calls, bool value);
void InvokeAll(const std::vector<MethodCall>& calls, int value);
void InvokeAll(const std::vector<MethodCall>& calls, float value);
void InvokeAll(const std::vector<MethodCall>& calls, const std::string& value);

}  // namespace engine::ui
