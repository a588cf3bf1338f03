#pragma once
// NarrativeVarsRAM: the episode's variable storage, and the dialogue runner's. Names are
// case-insensitive (kept lower-cased). `variables` holds the running values of this
// episode, `history` the values earlier episodes of the book stored; a read looks at the
// running values first. Reading a name neither holds gives false and reports the missing
// variable to analytics, once per read. The runner's Clear and ResetToDefaults leave the
// values alone: only Reset (at every load) empties them.
//   varsRAM->LoadStoredVars(NarrativeCanvas::sharedParams, true);  // episode start
//   varsRAM->SaveLevelVars();                                      // episode end
// For now the storage lives in memory only: the story-variable store fills `history` at
// the load and takes the episode's variables at its end.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialogue/runtime/VariableStorage.h"
#include "engine/core/Component.h"
#include "engine/templates/Describe.h"
#include "game/episode/NarrativeCanvas.h"

class NarrativeVarsRAM : public engine::Component, public dialogue::VariableStorage {
public:
    std::map<std::string, dialogue::Value> history;    // stored name -> value of earlier episodes
    std::map<std::string, dialogue::Value> variables;  // lower-case name -> running value
    NarrativeCanvas::NarrativeCanvasParams cParams;    // the episode these variables belong to

    void SetValue(const std::string& name, const dialogue::Value& value) override;
    dialogue::Value GetValue(const std::string& name) override;
    dialogue::Value GetValueNoLog(const std::string& name) const;
    bool TryGetValue(const std::string& name, dialogue::Value& out) override;
    bool ExistValue(const std::string& name) const;
    void Clear() override {}
    void ResetToDefaults() override {}
    std::vector<std::pair<std::string, dialogue::Value>> Enumerate() const override;  // running values

    void Reset();                        // running and earlier values emptied
    std::string GetEpisodeCode() const;  // "$s" + book (2 digits) + episode (3 digits)
    // A "$name" as the text of its value (running, then earlier); otherwise the text
    // lower-cased, or unchanged when it does not begin with "$".
    std::string ReplaceVars(const std::string& text) const;

    // Fills the storage for the episode: its identity, then the built-in variables.
    void LoadStoredVars(const NarrativeCanvas::NarrativeCanvasParams& params, bool useCache);
    // Hands the episode's variables to the story-variable store (not there yet: nothing).
    void SaveLevelVars();

    static void Describe(engine::ComponentType<NarrativeVarsRAM>& type);

private:
    const dialogue::Value* Find(const std::string& lowerName) const;
};
