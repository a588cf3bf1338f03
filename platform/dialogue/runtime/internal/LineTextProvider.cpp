/*
 * Builds the final text of a line from its table entry. Markers are filled before format functions
 * are expanded, so a marker can supply a function's value, as in [plural value={0} ...].
 */
#include "dialogue/runtime/internal/LineTextProvider.h"

#include "dialogue/runtime/Runner.h"
#include "dialogue/runtime/internal/FormatFunctions.h"
#include "dialogue/runtime/internal/Library.h"

namespace dialogue::detail {

std::string SubstituteMarkers(std::string_view text, const std::vector<std::string>& substitutions) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            // The index bound stops the digits before the number can overflow. With 2
            // substitutions, "{12}" reaches 12, is out of range and stays as written.
            while (j < text.size() && text[j] >= '0' && text[j] <= '9' && index < substitutions.size()) {
                index = index * 10 + static_cast<size_t>(text[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < text.size() && text[j] == '}' && index < substitutions.size()) {
                // Inserted text is not scanned again for markers.
                out += substitutions[index];
                i = j + 1;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

std::optional<std::string> LineTextProvider::GetText(const Line& line) {
    std::optional<std::string_view> entry = runner.library->FindText(line.id);
    if (!entry) return std::nullopt;
    std::string text;
    if (runner.OverrideTextForLine) {
        // A copy, so the text survives a hook that resets the runner and its tables.
        const std::string tableText(*entry);
        try {
            text = runner.OverrideTextForLine(line, tableText);
        } catch (const std::exception& e) {
            runner.Log(LogLevel::Warning, "the line-text hook failed for " + line.id + ": " + e.what());
            // The fallback is the table text with its markers unfilled.
            text = tableText;
        }
    } else {
        text = SubstituteMarkers(*entry, line.substitutions);
    }
    return ExpandFormatFunctions(text);
}

}  // namespace dialogue::detail
