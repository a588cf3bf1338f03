// NarrativeVarsRAM: the cast state and the trait variables that move it.
#include <climits>
#include <optional>
#include <vector>

#include "game/core/cast/Cabaners.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/SaveValues.h"
#include "game/episode/NarrativeVarsRAM.h"

namespace {

// A whole number as a number or as its text; nothing for anything else.
std::optional<int> WholeNumber(const dialogue::Value& value) {
    if (value.GetKind() == dialogue::Value::Kind::Number) {
        const float number = *value.AsNumber();
        // The range test comes first because casting a float outside the range of int is
        // undefined; its negated form turns NaN away too. Casting back then rejects fractions: 3.0
        // gives 3, 2.5 gives nothing.
        if (!(number > -2e9f && number < 2e9f) || number != static_cast<float>(static_cast<int>(number)))
            return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.GetKind() != dialogue::Value::Kind::Text) return std::nullopt;
    const auto number = savevalues::ParseInteger(value.AsText());
    // Checked against int before narrowing, so the text "3000000000" gives nothing instead of a
    // different number.
    if (!number || *number < INT_MIN || *number > INT_MAX) return std::nullopt;
    return static_cast<int>(*number);
}

bool IsNoMember(const std::string& name) {
    const std::string upper = textcase::Upper(name);
    return upper == "OUT" || upper == "NONE" || upper == "PLAYER";
}

// Code "$s01002", member "Leo" and trait "Affinity" give "$s01002_leo_affinity_trait", the
// four-part form that ParseTraitChange takes apart.
std::string TraitVariable(const std::string& code, const std::string& member, const std::string& trait) {
    return code + "_" + textcase::Lower(member) + "_" + textcase::Lower(trait) + "_trait";
}

// A running total cut to a whole number; 0 when it has none.
int WholeTotal(const dialogue::Value& value) {
    // Unlike WholeNumber this cuts fractions, 12.7 to 12, and falls back to 0 for NaN and for
    // values of two billion or more either way.
    const float number = value.AsNumber().value_or(0);
    if (!(number > -2e9f && number < 2e9f)) return 0;
    return static_cast<int>(number);
}

}  // namespace

NarrativeVarCabaner* NarrativeVarsRAM::GetCabaner(const std::string& name) {
    const std::string resolved = ReplaceVars(name);
    if (resolved.empty() || IsNoMember(resolved)) return nullptr;
    const std::string key = textcase::Lower(resolved);
    Cabaners* cast = App::GetCabaners();
    const auto definition = cast ? cast->GetByName(key) : nullptr;
    if (!definition) return nullptr;
    // try_emplace leaves an existing state untouched, so repeated calls return the same object.
    // Map nodes do not move, so the pointer stays valid while other members are added, until the
    // entry itself is removed.
    return &cabaners.try_emplace(key, definition).first->second;
}

void NarrativeVarsRAM::AddTrait(const std::string& trait, const std::string& member, int change) {
    const std::string resolved = ReplaceVars(member);
    if (resolved.empty()) return;
    const std::string name = TraitVariable(GetEpisodeCode(), resolved, trait);
    const int total = WholeTotal(GetValueNoLog(name)) + change;
    SetValue(name, total);
    if (textcase::Lower(trait) != "affinity") return;
    // The variable takes the new total but the state moves by the change alone: a total of 5
    // raised by 2 stores 7 and adds 2 to the affinity. Passing the total to ParseTraitChange here
    // would add 7.
    if (NarrativeVarCabaner* state = GetCabaner(resolved)) state->affinity += change;
}

void NarrativeVarsRAM::SetStringTrait(const std::string& trait, const std::string& member,
                                      const std::string& text) {
    const std::string resolved = ReplaceVars(member);
    if (resolved.empty()) return;
    const std::string name = TraitVariable(GetEpisodeCode(), resolved, trait);
    SetValue(name, text);
    ParseTraitChange(name, text);
}

void NarrativeVarsRAM::ParseTraitChange(const std::string& name, const dialogue::Value& value) {
    const std::vector<std::string> parts = savevalues::Split(textcase::Lower(name), '_');
    if (parts.size() != 4 || parts[3] != "trait") return;  // a member key with "_" splits further
    const std::string& member = parts[1];
    const std::string& trait = parts[2];
    if (trait == "affinity") {
        NarrativeVarCabaner* state = GetCabaner(member);
        const std::optional<int> change = WholeNumber(value);
        if (state && change) state->affinity += *change;
    } else if (trait == "couple") {
        // Both former partners end up uncoupled; "NONE" or "OUT" only ends the member's couple.
        const std::string partner = value.AsText();
        // The inner call returns the former partner and the outer one uncouples that member. If
        // leo was with ana and gloria with max, "gloria" for leo sets leo to gloria, clears ana,
        // sets gloria to leo and clears max.
        SetNewCouple(SetNewCouple(member, partner), "");
        SetNewCouple(SetNewCouple(partner, member), "");
    }
}

std::string NarrativeVarsRAM::SetNewCouple(const std::string& member, const std::string& couple) {
    // An empty member is normal here: ParseTraitChange passes on the "" it gets when there was no
    // former partner to uncouple.
    if (member.empty() || member == "OUT" || member == "NONE") return "";
    NarrativeVarCabaner* state = GetCabaner(member);
    return state ? state->SetCouple(couple) : "";
}
