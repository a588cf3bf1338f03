/*
 * Turns a scripted line into the text shown to the player by plain replacements. The steps share
 * no state: each takes a text and returns a new one, and the lookups come from the caller. Their
 * order matters, because a value put in by one step can carry markers that a later one resolves.
 */
#include "game/episode/lines/LineText.h"

#include <vector>

#include "game/core/helpers/Util.h"

namespace lines {
namespace {

// The search goes on behind the inserted text, so a replacement that contains the marker cannot
// loop; an empty marker would match everywhere and never finish, hence the early return.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string SubstituteInlineValues(std::string_view text, std::span<const std::string> values,
                                   const TextLookup& castName) {
    std::string result(text);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::string value = values[i];
        if (castName) {
            if (const auto name = castName(value)) value = Core::Util::MakeFirstLetterUpperCase(*name);
        }
        ReplaceAll(result, "{" + std::to_string(i) + "}", value);
    }
    return result;
}

std::string ReplaceVariables(std::string_view text, const VariableText& variable,
                             const TextLookup& translation) {
    std::string result(text);
    // A variable whose value contains its own marker would come back on every pass; the cap ends
    // that and leaves the marker in the text.
    for (int pass = 0; pass < kMaxVariablePasses; ++pass) {
        const std::size_t marker = result.find("{$");
        if (marker == std::string::npos) break;
        const std::size_t close = result.find('}', marker + 1);
        if (close == std::string::npos) break;
        // The name keeps its "$": "{$gift}" looks up "$gift".
        const std::string name = result.substr(marker + 1, close - marker - 1);
        std::string value = variable ? variable(name) : std::string();
        if (translation) {
            if (auto translated = translation(value)) value = std::move(*translated);
        }
        ReplaceAll(result, "{" + name + "}", value);
    }
    // Done after the passes so that a "|" inside a variable's value breaks the line too.
    ReplaceAll(result, "|", "\n");
    return result;
}

// "$$she" has one piece once the empty one is dropped, so both genders read "she".
std::string ChooseByGender(std::string_view text, bool male) {
    const std::string_view trimmed = Core::Util::Trim(text);
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= trimmed.size()) {
        std::size_t at = trimmed.find("$$", start);
        if (at == std::string_view::npos) at = trimmed.size();
        if (at > start) pieces.push_back(trimmed.substr(start, at - start));
        start = at + 2;
    }
    if (pieces.empty()) return std::string(text);
    if (pieces.size() == 1) return std::string(pieces[0]);
    return std::string(male ? pieces[0] : pieces[1]);
}

std::string RestoreColons(std::string_view text) {
    std::string result(text);
    ReplaceAll(result, "(MC)", ":");
    return result;
}

}  // namespace lines
