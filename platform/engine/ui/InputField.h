#pragma once
// InputField: one line of typed text. It has focus while selected (a tap on it, or
// ActivateInputField); typed characters from the window's text events go in up to the
// character limit (counted in characters, 0 = none), Backspace removes the last one, Enter
// ends the edit. Its label shows the text as typed (rich text off, so tags show as typed)
// with a caret while focused; the placeholder shows while the text is empty.
// onValueChanged follows every change; onEndEdit comes when focus goes. Both also run the
// template's bound calls with the text.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/MethodCall.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class InputField : public Selectable {
public:
    int characterLimit = 0;  // 0: no limit
    Ref<Label> textComponent;
    Ref<GameObject> placeholder;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;
    std::vector<MethodCall> onValueChangedCalls;  // the template's "onValueChanged"
    std::vector<MethodCall> onEndEditCalls;       // the template's "onEndEdit"

    const std::string& Text() const { return text_; }
    void SetText(const std::string& text);  // cut to the limit; notifies when it changes
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const { return focused_; }
    void ActivateInputField();  // selects it and gives it focus
    void DeactivateInputField();

    static void Describe(ComponentType<InputField>& type);

protected:
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void Update() override;

private:
    std::string Limited(std::string_view text) const;
    bool Set(const std::string& text);
    void Changed();
    void Show();

    std::string text_;
    bool focused_ = false;
};

}  // namespace engine::ui
