// NarrativeCanvas: the text chain of lines and options (game/episode/lines/) over the
// episode's variables, the cast registry and the language table.
#include "game/core/hub/App.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/lines/LineHeader.h"
#include "game/episode/lines/LineText.h"

// Turns raw line and option text into text to show: it fills in variables and translations,
// unwraps a braced text, picks the gender variant and splits a talk header. Without varsRAM
// variables become empty and the gender flag is false.
std::string NarrativeCanvas::ReplaceVars(const std::string& text, bool plain) const {
    if (text.empty()) return text;
    NarrativeVarsRAM* vars = varsRAM.Get();
    const lines::VariableText variable = [vars](std::string_view name) {
        return vars ? vars->GetValue(std::string(name)).AsText() : std::string();
    };
    const lines::TextLookup translation = [](std::string_view key) -> std::optional<std::string> {
        const std::string asKey(key);
        // Returning nullopt keeps an unknown key distinct from a translation that is empty.
        if (!App::HasTextKey(asKey)) return std::nullopt;
        return App::T(asKey);
    };
    const std::string replaced = lines::ReplaceVariables(text, variable, translation);
    // The plain pass runs on the finished result, so it also sees text that the first pass
    // inserted.
    return plain && vars ? vars->ReplaceVars(replaced) : replaced;
}

std::string NarrativeCanvas::ReplaceVarsEX(const std::string& text) const {
    return ReplaceVars(text, true);
}

std::string NarrativeCanvas::RemoveBrackets(const std::string& text) const {
    // "{abc}" passes "abc" on, and "{}" passes an empty string; text without both outer braces
    // comes back unchanged.
    if (text.size() < 2 || text.front() != '{' || text.back() != '}' || !varsRAM) return text;
    return varsRAM->ReplaceVars(text.substr(1, text.size() - 2));
}

std::string NarrativeCanvas::GetTextByGenre(const std::string& text) const {
    return lines::ChooseByGender(text, varsRAM && varsRAM->GetValueNoLog("$MALE").AsBool());
}

std::string NarrativeCanvas::ParseCabanerTalkHeader(const std::string& header, std::string& expression,
                                                    bool& thinking, bool& noname) {
    lines::TalkHeader parsed = lines::ParseTalkHeader(header);
    expression = std::move(parsed.expression);
    thinking = parsed.thinking;
    noname = parsed.noname;
    // A member of a local is not moved implicitly, hence the explicit move.
    return std::move(parsed.key);
}
