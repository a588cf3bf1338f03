/*
 * Turns the story variables of the running episode into a coloured text listing and shows it in a
 * panel that one call opens or closes. The storage is reached through the open canvas each time
 * the panel opens, so the text is a snapshot and does not follow later changes while it is shown.
 * Start subscribes to the storage's hide event and remembers which storage that was; OnDestroy
 * takes the subscription back from that same one.
 */
#include "game/episode/debug/NarrativeVarsDebugView.h"

#include <iterator>

#include "dialogue/program/Value.h"
#include "engine/templates/ComponentType.h"
#include "game/core/helpers/TextCase.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVarsRAM.h"

static const engine::ComponentRegistration<NarrativeVarsDebugView> registration("NarrativeVarsDebugView");

void NarrativeVarsDebugView::Describe(engine::ComponentType<NarrativeVarsDebugView>& type) {
    type.Field("rootDebugView", &NarrativeVarsDebugView::rootDebugView)
        .Field("debugTextView", &NarrativeVarsDebugView::debugTextView)
        .Method("ToggleDebugView", &NarrativeVarsDebugView::ToggleDebugView)
        .Method("HideDebugView", &NarrativeVarsDebugView::HideDebugView);
}

// Without a canvas or storage at this moment listened stays null, and no hide event reaches the
// view later.
void NarrativeVarsDebugView::Start() {
    const NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    listened = canvas ? canvas->varsRAM.Get() : nullptr;
    if (listened) hideToken = listened->onHideDebugView.Subscribe([this] { HideDebugView(); });
}

void NarrativeVarsDebugView::OnDestroy() {
    if (listened) listened->onHideDebugView.Unsubscribe(hideToken);
}

// With no canvas or storage the panel still opens, showing whatever text it held before.
void NarrativeVarsDebugView::ToggleDebugView() {
    if (!rootDebugView) return;
    if (rootDebugView->ActiveSelf()) return HideDebugView();
    const NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    if (debugTextView && canvas && canvas->varsRAM) debugTextView->SetText(DebugText(*canvas->varsRAM));
    rootDebugView->SetActive(true);
}

void NarrativeVarsDebugView::HideDebugView() {
    if (rootDebugView) rootDebugView->SetActive(false);
}

// Quotes tell the text "3" from the number 3; the null case leaves the switch for the shared
// return below.
std::string NarrativeVarsDebugView::DebugValue(const dialogue::Value& value) {
    switch (value.GetKind()) {
        case dialogue::Value::Kind::Number:
        case dialogue::Value::Kind::Flag:
            return value.AsText();
        case dialogue::Value::Kind::Text:
            return "\"" + value.AsText() + "\"";
        case dialogue::Value::Kind::Null:
            break;
    }
    return "null";
}

std::string NarrativeVarsDebugView::DebugText(const NarrativeVarsRAM& vars) {
    const std::string& variant = vars.cParams.variant;
    std::string text = "<color=#0000a0ff>VARIANT: </color><color=#a00000ff>" +
                       (variant.empty() ? std::string("BASE") : textcase::Upper(variant)) + "</color>";
    text += "\n<color=#0000a0ff>RUNNING VARS</color>";
    for (const auto& [name, value] : vars.variables) text += "\n" + name + " = " + DebugValue(value);
    text += "\n<color=#0000a0ff>DEBUG</color>";
    text += "\n<color=#0000a0ff>CABANERS</color>";
    for (const auto& [member, cabaner] : vars.cabaners)
        text += "\n<color=#800080ff><b>" + textcase::Lower(member) + "</b></color> " + cabaner.ToString();
    text += "\n<color=#0000a0ff>HISTORY</color>";
    // Read from the back, so the last history entry is listed first.
    for (auto it = vars.history.rbegin(); it != vars.history.rend(); ++it)
        text += "\n" + it->first + " = " + DebugValue(it->second);
    return text;
}
