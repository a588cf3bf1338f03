/*
 * Edits one line of text from the frame's window events while the field is selected. Update
 * gathers the frame's typing into a copy, Set limits and stores it, Changed notifies listeners,
 * and Show refreshes the label and placeholder. Selection drives focus through OnSelect and
 * OnDeselect, and losing it raises the end of the edit. Listeners can destroy the field, so code
 * that goes on after raising an event checks a Ref to it first.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/templates/ComponentType.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {
namespace {

const ComponentRegistration<InputField> registration("InputField");

constexpr double kCaretBlink = 0.5;  // seconds on, then off

// Removes the last character (code point) of valid UTF-8.
void DropLastCharacter(std::string& text) {
    std::size_t end = text.size();
    while (end > 0 && (static_cast<unsigned char>(text[end - 1]) & 0xC0) == 0x80) --end;
    // The loop has stepped back over the continuation bytes, so this cuts the lead byte as well:
    // for the bytes C3 A9, end goes from 2 to 1 and the text shrinks to 0.
    text.resize(end > 0 ? end - 1 : 0);
}

}  // namespace

void InputField::Describe(ComponentType<InputField>& type) {
    type.Inherit<Selectable>()
        .Field("text", &InputField::text_)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("onValueChanged", &InputField::onValueChangedCalls)
        .Field("onEndEdit", &InputField::onEndEditCalls);
}

void InputField::OnEnable() {
    // The template writes text_ directly, so the limits are applied here.
    text_ = Limited(text_);
    Show();
}

std::string InputField::Limited(std::string_view text) const {
    std::string clean;
    text::utf8::AppendSanitised(clean, text);
    std::erase(clean, '\n');  // one line
    // Runs after cleaning, so removed characters do not count towards the limit, and the cut falls
    // between characters.
    if (characterLimit > 0) clean.resize(text::utf8::PrefixBytes(clean, characterLimit));
    return clean;
}

bool InputField::Set(const std::string& text) {
    std::string limited = Limited(text);
    // Compared after limiting, so typing into a full field changes nothing and notifies nobody.
    if (limited == text_) return false;
    text_ = std::move(limited);
    Show();
    return true;
}

void InputField::SetText(const std::string& text) {
    if (Set(text)) Changed();
}

void InputField::SetTextWithoutNotify(const std::string& text) {
    Set(text);
}

void InputField::Changed() {
    Ref<InputField> self = this;
    onValueChanged.Raise(text_);
    if (self) InvokeAll(onValueChangedCalls, text_);
}

void InputField::ActivateInputField() {
    Select();
}

void InputField::DeactivateInputField() {
    if (IsSelected()) EventSystem::SetSelected(nullptr);
}

void InputField::OnSelect() {
    focused_ = true;
    Show();
}

void InputField::OnDeselect() {
    // Cleared before the event, so listeners already see the field as unfocused.
    focused_ = false;
    Show();
    Ref<InputField> self = this;
    onEndEdit.Raise(text_);
    if (self) InvokeAll(onEndEditCalls, text_);
}

void InputField::Update() {
    if (!focused_) return;
    std::string edited = text_;
    bool ended = false;
    for (const auto& e : Input::FrameEvents()) {
        if (e.kind == draw::WindowEventKind::Text) {
            edited += e.text;
        } else if (e.kind == draw::WindowEventKind::KeyDown && e.key == draw::Key::Backspace) {
            // Text beyond the limit must go before Backspace acts: with a limit of 3, "abc" plus
            // "d" and Backspace gives "ab", not "abc". It also supplies the valid UTF-8 that
            // DropLastCharacter needs.
            edited = Limited(edited);
            DropLastCharacter(edited);
        } else if (e.kind == draw::WindowEventKind::KeyDown && e.key == draw::Key::Enter) {
            ended = true;
            // Events after Enter in the same frame are not typed into this field.
            break;
        }
    }
    Ref<InputField> self = this;
    // One notification covers the whole frame's edits, and it comes before the end of the edit
    // below.
    if (Set(edited)) Changed();
    if (ended && self) DeactivateInputField();
    if (self) Show();  // the caret blinks
}

void InputField::Show() {
    const bool empty = text_.empty();
    if (GameObject* p = placeholder.Get()) p->SetActive(empty);
    Label* label = textComponent.Get();
    if (!label) return;
    label->richText = false;
    // The period is one second: at 3.2 s the remainder is 0.2 and the caret shows, at 3.7 s it is
    // hidden.
    const bool caretOn = focused_ && std::fmod(Time::UnscaledTime(), 2 * kCaretBlink) < kCaretBlink;
    // The caret goes only into the label, never into text_.
    label->text = caretOn ? text_ + "|" : text_;
}

}  // namespace engine::ui
