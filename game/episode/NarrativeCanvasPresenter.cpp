// NarrativeCanvas: lines and option sets as the runner hands them over. A line is typed
// into its panel and waits for the taps (NarrativeCanvasLines.cpp); an option set shows
// its buttons and waits for a choice (NarrativeCanvasOptions.cpp).
#include "engine/log/Log.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/hub/App.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/lines/LineText.h"

std::string NarrativeCanvas::MyOverrideTextForLine(const dialogue::Line& line,
                                                   const std::string& tableText) const {
    const Cabaners* cast = App::GetCabaners();
    const lines::TextLookup castName = [cast](std::string_view value) -> std::optional<std::string> {
        const auto member = cast ? cast->GetByNameNoLog(value) : nullptr;
        if (!member) return std::nullopt;
        return member->name;
    };
    return lines::SubstituteInlineValues(tableText, line.substitutions, castName);
}

dialogue::Result NarrativeCanvas::RunLine(const dialogue::Line& line, dialogue::TextProvider& text,
                                          dialogue::Completion onComplete) {
    const std::optional<std::string> shown = text.GetText(line);
    if (!shown) {
        // Nothing to type and no marker to tap: the story would wait for ever.
        engine::log::Debug("line " + line.id + " has no text: skipped");
        return dialogue::Result::Continue;
    }
    // Autosave: every line is recorded, and a replay passes over the recorded ones.
    OnRegisterRuntimeProgress(line.id, *shown, line.substitutions, *shown, -1);
    if (RuntimeProgress_IsPlayingLine(line.id, *shown, line.substitutions, onComplete)) {
        clickedContinue = false;
        return dialogue::Result::Continue;
    }
    if (testHooks.onLine) testHooks.onLine(*shown);
    lineRoutine = StartRoutine(CR_RunLine(*shown, std::move(onComplete)));
    return dialogue::Result::Pause;
}

void NarrativeCanvas::RunOptions(const std::vector<dialogue::Option>& options, dialogue::TextProvider& text,
                                 dialogue::OptionSelect onSelect) {
    std::vector<std::string> texts;
    for (const dialogue::Option& option : options) texts.push_back(text.GetText(option.line).value_or(""));
    optionsRoutine =
        StartRoutine(openVilla ? CR_DoRunVillaOptions(options, std::move(texts), std::move(onSelect))
                               : CR_DoRunOptions(options, std::move(texts), std::move(onSelect)));
}
