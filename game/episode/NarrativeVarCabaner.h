#pragma once
// NarrativeVarCabaner: one cast member's story state in an episode's variable storage:
// the registry's definition, the affinity summed over the book so far (no limits) and the
// couple, the partner's lower-case name, "player", "NONE" (uncoupled) or "OUT" (left the
// story); empty while unset. The storage creates one per known member on first use and
// moves affinity and couple as trait variables change.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/program/Value.h"
#include "game/core/cast/Cabaners.h"

class NarrativeVarCabaner {
public:
    explicit NarrativeVarCabaner(std::shared_ptr<const CabanerDefinition> definition);

    int affinity = 0;
    std::string couple;
    std::shared_ptr<const CabanerDefinition> definition;

    // A trait as the script reads it: the definition's own trait of that name, else
    // "affinity" (the number), a pronoun ("she", "her", "hers", "her_p": the language text
    // for the member's sex, first letter upper-cased when the asked name's is), "name" (the
    // in-game name); nothing for anything else.
    std::optional<dialogue::Value> GetTrait(std::string_view name) const;
    bool IsCoupled() const;            // set, and neither "OUT" nor "NONE" in any case
    bool IsCoupledWithPlayer() const;  // "player" in any case
    // The couple becomes `newCouple`; the previous couple when it differs, else "".
    std::string SetCouple(std::string newCouple);
    std::string ToString() const;  // the record as JSON text
};
