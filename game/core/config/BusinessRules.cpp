/*
 * Decides a condition by rewriting its text: the player's placeholders first, then the caller's
 * named integers, become the words True or False, and the evaluator reads what remains. An empty
 * optional carries an unreadable piece through the steps, and CheckCondition turns it into false.
 * A placeholder that nothing replaces, as when there is no game, keeps its braces, which the
 * evaluator cannot read.
 */
#include "game/core/config/BusinessRules.h"

#include "engine/log/Log.h"
#include "game/core/config/internal/ConditionEvaluator.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/time/NetworkTime.h"

namespace {

void ReplaceAll(std::string& text, std::string_view piece, std::string_view with) {
    // The search resumes behind the inserted text, so a replacement is not scanned again. The
    // piece must not be empty, since an empty one would match without end.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + with.size()))
        text.replace(at, piece.size(), with);
}

// The save's creation time read as a number; empty or unreadable counts as 0 (the latter
// logged, the one error line the rules write).
std::int64_t InstallTime(Game& game) {
    const std::string created = game.CreationTS();
    if (created.empty()) return 0;
    if (const auto value = savevalues::ParseInteger(created)) return *value;
    engine::log::Error("business rules: the install time \"" + created + "\" is not a decimal integer");
    return 0;
}

// The player's values put in place of their placeholders.
std::optional<std::string> SubstitutePlayerValues(std::string condition, Game& game) {
    // Each value is fetched only when its word occurs, so a condition without "time" asks for
    // neither the clock nor the creation time.
    if (condition.find("payer") != std::string::npos)
        ReplaceAll(condition, "{payer}", game.Payer() ? "True" : "False");
    std::optional<std::string> text = std::move(condition);
    if (text->find("gems") != std::string::npos)
        text = BusinessRules::ReplaceIntConditions(std::move(*text), "gems", game.Gems());
    if (text && text->find("time") != std::string::npos) {
        // With the clock at 1000000 and a creation time of 950000 the value is 50000, so
        // {time_since_install<86400} becomes True. An install time of 0 makes the whole clock
        // value count as elapsed.
        text = BusinessRules::ReplaceIntConditions(std::move(*text), "time_since_install",
                                                   NetworkTime::NowTS() - InstallTime(game));
    }
    return text;
}

}  // namespace

bool BusinessRules::CheckCondition(std::string_view condition, const std::map<std::string, int>& intParams) {
    std::optional<std::string> text{std::string(savevalues::Trim(condition))};
    if (text->empty()) return false;
    if (Game* game = App::Game()) text = SubstitutePlayerValues(std::move(*text), *game);
    for (const auto& [name, value] : intParams) {
        // A failed replacement leaves no text, and the next round would dereference it.
        if (!text) break;
        text = ReplaceIntConditions(std::move(*text), name, value);
    }
    if (!text) return false;
    return config::EvaluateCondition(*text).value_or(false);
}

std::optional<std::string> BusinessRules::ReplaceIntConditions(std::string condition, std::string_view key,
                                                               std::int64_t value) {
    std::string opening = "{";
    opening += key;
    // Each round settles all copies of one piece, and the inserted words hold no brace, so the
    // search can restart at the front and still end. With gems at 120, "{gems>=100} and
    // {gems>=100}" becomes "True and True" in one round.
    for (auto start = condition.find(opening); start != std::string::npos; start = condition.find(opening)) {
        const auto end = condition.find('}', start);
        if (end == std::string::npos) return std::nullopt;
        const std::string piece = condition.substr(start, end - start + 1);
        const auto holds = CompareIntElement(piece, value);
        if (!holds) return std::nullopt;
        ReplaceAll(condition, piece, *holds ? "True" : "False");
    }
    return condition;
}

std::optional<bool> BusinessRules::CompareIntElement(std::string_view subCondition, std::int64_t element) {
    // The two-character operators come first, because ">" would also match inside ">=" and leave
    // "=100" as the number. In "{gems>=100}" the operator is at 5, the number starts at 7, and the
    // length 11 - 1 - 7 = 3 gives "100".
    constexpr std::string_view operators[] = {"==", "!=", ">=", "<=", ">", "<"};
    for (const std::string_view op : operators) {
        const auto at = subCondition.find(op);
        if (at == std::string_view::npos) continue;
        const std::size_t from = at + op.size();
        // Without this test the unsigned length below would wrap around.
        if (subCondition.size() < from + 1) return std::nullopt;  // no "}" after the operator
        const auto number =
            savevalues::ParseInteger(subCondition.substr(from, subCondition.size() - 1 - from));
        if (!number) return std::nullopt;
        if (op == "==") return element == *number;
        if (op == "!=") return element != *number;
        if (op == ">=") return element >= *number;
        if (op == "<=") return element <= *number;
        if (op == ">") return element > *number;
        return element < *number;
    }
    // A piece without an operator does not spoil the condition as a bad number does: "{gems} or
    // True" still holds.
    return false;
}
