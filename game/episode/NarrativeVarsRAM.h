#pragma once
// NarrativeVarsRAM: the episode's variable storage, and the dialogue runner's. Names are
// case-insensitive (kept lower-cased). `variables` holds the running values of this
// episode, `history` the values earlier episodes of the book stored; a read looks at the
// running values first. Reading a name neither holds gives false and reports the missing
// variable to analytics, once per read. The runner's Clear and ResetToDefaults leave the
// values alone: only Reset (at every load) empties them.
//   varsRAM->LoadStoredVars(NarrativeCanvas::sharedParams, true);  // episode start
//   varsRAM->SaveLevelVars();                                      // episode end
//
// Beside the variables it keeps the cast state, one NarrativeVarCabaner per known member
// met so far, moved by the trait variables "<episode code>_<member>_<trait>_trait":
// "affinity" adds to the member's affinity, "couple" recouples both sides. Loading replays
// the earlier episodes' trait variables in episode order; the end of an episode keeps only
// "$global_" variables and the current book's "$sBB" ones. Neither loading nor the home
// screen's NewFromStoredVars clears anything in the store: only the episode's end
// replaces its record. Card variables ("..._<member>_card", a packed BookCharacterCard)
// collect the cards of earlier episodes the same way.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/runtime/VariableStorage.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"
#include "game/core/cast/BookCharacterCard.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVarCabaner.h"

class NarrativeVarsRAM : public engine::Component, public dialogue::VariableStorage {
public:
    std::map<std::string, dialogue::Value> history;       // stored name -> value of earlier episodes
    std::map<std::string, dialogue::Value> variables;     // lower-case name -> running value
    std::map<std::string, NarrativeVarCabaner> cabaners;  // lower-case member -> cast state
    std::map<std::string, BookCharacterCard> cards;       // cast key -> card collected earlier
    NarrativeCanvas::NarrativeCanvasParams cParams;       // the episode these variables belong to

    void SetValue(const std::string& name, const dialogue::Value& value) override;
    dialogue::Value GetValue(const std::string& name) override;
    dialogue::Value GetValueNoLog(const std::string& name) const;
    bool TryGetValue(const std::string& name, dialogue::Value& out) override;
    bool ExistValue(const std::string& name) const;
    void Clear() override {}
    void ResetToDefaults() override {}
    std::vector<std::pair<std::string, dialogue::Value>> Enumerate() const override;  // running values

    void Reset();  // running and earlier values, cast state and cards emptied
    // The variable view of the debug tools (debug builds) listens here; the episode's
    // restart hides it in every build.
    engine::Event<> onHideDebugView;
    void HideDebugView() { onHideDebugView.Raise(); }
    std::string GetEpisodeCode() const;  // "$s" + book (2 digits) + episode (3 digits)
    // A "$name" as the text of its value (running, then earlier); otherwise the text
    // lower-cased, or unchanged when it does not begin with "$".
    std::string ReplaceVars(const std::string& text) const;

    // ---- Cast state (NarrativeVarsRAMCast.cpp) ----
    // The state of the member the name (or the "$variable" naming it) stands for, created
    // on first use; none for "player", "NONE", "OUT" and names the cast registry lacks.
    NarrativeVarCabaner* GetCabaner(const std::string& name);
    // The trait variable of the member rises by change (0 when unset); "affinity" also
    // moves the member's affinity.
    void AddTrait(const std::string& trait, const std::string& member, int change);
    // The trait variable of the member becomes the text, and the cast state follows it.
    void SetStringTrait(const std::string& trait, const std::string& member, const std::string& text);
    // Applies a trait variable to the cast state; other names, and members whose key holds
    // "_", change nothing.
    void ParseTraitChange(const std::string& name, const dialogue::Value& value);
    // One side of a couple change; the member's previous couple when it differs, else "".
    std::string SetNewCouple(const std::string& member, const std::string& couple);

    // ---- Character cards (NarrativeVarsRAMCards.cpp) ----
    // A card variable "<episode code>_<member>_card" puts the card its text packs under the
    // lower-cased member; other names, members whose key holds "_" and values that are not
    // text change nothing.
    void ParseCardChange(const std::string& name, const dialogue::Value& value);
    // The card the pack holds, under the key (replacing an earlier one).
    void AddBookCharacterCardToList(const std::string& key, const std::string& pack);
    // A card the episode reveals ("key;line;..."), recorded as the text variable
    // "<episode code>_<key>_card"; a key written as "$variable" names its member. The cards
    // map is left as it is. The card as recorded.
    BookCharacterCard AddCharacterCard(const std::string& packed);

    // ---- The story-variable store ----
    // Fills the storage for the episode: its identity, the earlier episodes' variables
    // with their cast-state changes, then the built-in variables.
    void LoadStoredVars(const NarrativeCanvas::NarrativeCanvasParams& params, bool useCache);
    // The object's storage (added when missing), loaded with the variables stored before
    // that episode of the book: what the home screen and the cast pages show.
    static NarrativeVarsRAM* NewFromStoredVars(engine::GameObject& object, const std::string& bookKey,
                                               int episode);
    // Replaces the episode's record in the store by the variables that outlive it, writes
    // the store and uploads the record.
    void SaveLevelVars();

    static void Describe(engine::ComponentType<NarrativeVarsRAM>& type);

private:
    const dialogue::Value* Find(const std::string& lowerName) const;
};
