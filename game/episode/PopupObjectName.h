#pragma once
// PopupObjectName: the player names something in the story (template
// "Popups/PopupObjectName": a title, the input with its character limit, the limit's hint
// "max_characters", the not-valid message and the confirm button). A typed name passes
// the local character check (NameFilter::IsAlphaNumeric), then the makers' name filter;
// only the name the filter accepts is handed on, to onAccept once the popup closes.
// A starred answer is shown back with the not-valid message; a failed check (offline,
// no answer, an unusable answer) tells the player and keeps the candidate in the input.
// Each check of one showing waits 10 s longer than the one before (NameFilter::Timeout).
// It must be answered: no "close" (back key, backdrop) closes it.
//   PopupObjectName::Show([](const std::string& name, PopupObjectName*) { Use(name); });
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/routines/Routine.h"
#include "game/core/ui/Popup.h"

namespace engine::ui {
class Button;
class InputField;
class Label;
}  // namespace engine::ui

class PopupObjectName : public Popup {
public:
    static constexpr int NotValidTween = 1;  // tween id of the message's flash

    // Template fields.
    engine::Ref<engine::ui::Label> maxCharacters;
    engine::Ref<engine::ui::Label> nameNotValid;
    engine::Ref<engine::ui::InputField> inputField;
    engine::Ref<engine::ui::Button> doneButton;

    std::function<void(const std::string& name, PopupObjectName* popup)> onAccept;
    engine::Color nameNotValidColor;
    bool checkingProfanity = false;
    int timeoutFactor = 0;  // name checks of this showing so far

    // None when it cannot be created (no popup layer yet).
    static PopupObjectName* Show(std::function<void(const std::string&, PopupObjectName*)> onAccept);

    // The colour of the not-valid message; setting it also gives the label that colour.
    const engine::Color& NameNotValiddColor() const { return nameNotValidColor; }
    void NameNotValiddColor(const engine::Color& color);

    void ButtonClick();   // the confirm button
    void NameNotValid();  // the message flashes and fades out over 2 s
    engine::Routine CheckProfanity(std::string candidate);
    void ProcessInput(const std::string& name);  // closes, then onAccept

    static void Describe(engine::ComponentType<PopupObjectName>& type);

protected:
    void Start() override;
};
