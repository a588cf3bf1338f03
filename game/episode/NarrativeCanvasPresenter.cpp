// NarrativeCanvas: lines and option sets as the runner hands them over. Until the stage
// presents them, a line goes by at once and an option set is answered at once.
#include "game/core/App.h"
#include "game/core/Util.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/home/Cabaners.h"

namespace {

void ReplaceAll(std::string& text, const std::string& marker, const std::string& value) {
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + value.size())) {
        text.replace(at, marker.size(), value);
    }
}

}  // namespace

std::string NarrativeCanvas::MyOverrideTextForLine(const dialogue::Line& line,
                                                   const std::string& tableText) const {
    std::string text = tableText;
    Cabaners* cast = App::GetCabaners();
    for (size_t i = 0; i < line.substitutions.size(); ++i) {
        std::string value = line.substitutions[i];
        if (const auto member = cast ? cast->GetByNameNoLog(value) : nullptr) {
            value = Core::Util::MakeFirstLetterUpperCase(member->name);
        }
        ReplaceAll(text, "{" + std::to_string(i) + "}", value);
    }
    return text;
}

dialogue::Result NarrativeCanvas::RunLine(const dialogue::Line& line, dialogue::TextProvider& text,
                                          dialogue::Completion onComplete) {
    // Autosave: every line is recorded, and a replay passes over the recorded ones.
    const std::string shown = text.GetText(line).value_or("");
    OnRegisterRuntimeProgress(line.id, shown, line.substitutions, shown, -1);
    if (RuntimeProgress_IsPlayingLine(line.id, shown, line.substitutions, onComplete))
        return dialogue::Result::Continue;
    if (testHooks.onLine) testHooks.onLine(shown);
    return dialogue::Result::Continue;
}

void NarrativeCanvas::RunOptions(const std::vector<dialogue::Option>& options, dialogue::TextProvider& text,
                                 dialogue::OptionSelect onSelect) {
    // Autosave: a replay answers the recorded option sets itself.
    if (RuntimeProgress_IsPlayingOptions(options, onSelect)) return;
    const int chosen = testHooks.chooseOption ? testHooks.chooseOption(options) : 0;
    if (chosen < 0 || chosen >= static_cast<int>(options.size())) return;
    RuntimeProgress_RecordChoice(options[chosen], chosen, text.GetText(options[chosen].line).value_or(""));
    onSelect(options[chosen].id);
}
