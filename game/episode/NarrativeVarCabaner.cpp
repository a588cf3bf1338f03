/*
 * Answers what a script asks about one cast member and keeps the two values that move with the
 * story, affinity and couple. GetTrait looks in the definition first, then works out the built-in
 * traits from the live fields and the language texts. The two couple tests ignore case, while
 * SetCouple stores and compares the text exactly. The definition is shared and read only, and may
 * be null, which GetTrait and ToString both check.
 */
#include "game/episode/NarrativeVarCabaner.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"

namespace {

bool IsPronoun(std::string_view trait) {
    return trait == "she" || trait == "her" || trait == "hers" || trait == "her_p";
}

// A definition's trait for the script; structured values have no script form.
std::optional<dialogue::Value> ScriptValue(const nlohmann::ordered_json& trait) {
    // A null trait is still an answer, a null value; an object or array ends in nullopt below.
    if (trait.is_null()) return dialogue::Value();
    if (trait.is_boolean()) return dialogue::Value(trait.get<bool>());
    if (trait.is_number()) return dialogue::Value(trait.get<double>());
    if (trait.is_string()) return dialogue::Value(trait.get<std::string>());
    return std::nullopt;
}

}  // namespace

NarrativeVarCabaner::NarrativeVarCabaner(std::shared_ptr<const CabanerDefinition> definition)
    : definition(std::move(definition)) {}

std::optional<dialogue::Value> NarrativeVarCabaner::GetTrait(std::string_view name) const {
    const std::string trait = textcase::Lower(name);
    if (definition && definition->traits.is_object()) {
        // A match ends the search, so a definition's own "affinity" hides the live number, and an
        // object or array gives nothing. Keys must be lower case to be found.
        if (const auto it = definition->traits.find(trait); it != definition->traits.end())
            return ScriptValue(*it);
    }
    if (trait == "affinity") return dialogue::Value(affinity);
    if (IsPronoun(trait)) {
        // Without a definition the male texts are used.
        const bool female = definition && definition->isFemale();
        std::string text = App::T("pronouns." + std::string(female ? "female" : "male") + "." + trait);
        // The capital is looked for in `name`, because `trait` is already lower case: "She" and
        // "she" read the same text, and only the first is capitalised.
        if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z' && !text.empty())
            text[0] = textcase::UpperChar(text[0]);
        return dialogue::Value(text);
    }
    if (trait == "name" && definition) return dialogue::Value(definition->GetInGameName());
    return std::nullopt;
}

bool NarrativeVarCabaner::IsCoupled() const {
    const std::string upper = textcase::Upper(couple);
    return !couple.empty() && upper != "OUT" && upper != "NONE";
}

bool NarrativeVarCabaner::IsCoupledWithPlayer() const {
    return textcase::EqualIgnoringCase(couple, "player");
}

std::string NarrativeVarCabaner::SetCouple(std::string newCouple) {
    std::string previous = std::exchange(couple, std::move(newCouple));
    // The result is also "" when no couple was set before, so callers cannot tell that from no
    // change. "anna" to "Anna" counts as a change.
    return previous == couple ? std::string() : previous;
}

std::string NarrativeVarCabaner::ToString() const {
    nlohmann::ordered_json record = {
        {"affinity", affinity},
        {"couple", couple.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(couple)}};
    record["definition"] = definition ? records::Write(*definition) : nlohmann::ordered_json();
    return record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
