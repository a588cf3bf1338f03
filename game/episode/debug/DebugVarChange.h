#pragma once
// DebugVarChange: the episode debug tools' variable editor, a small sheet of three
// dropdowns (episode, variable, value) with Apply and Save. It sets one story variable of
// the running script from the book's prepared list, the resource
// "Books/BooksData/marivane_<book>/debugVarInfo":
//   {"episodes": [{"episode": "1", "variables": [
//       {"name": "$s01001_first", "type": 1, "values": ["leo", "flirt", "pool"], "value": ""}]}]}
// type: 0 a number, 1 a text, 2 a flag (offered as "false" and "true", whatever values holds).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Label.h"

class NarrativeScriptRunner;
class NarrativeVarsDebugView;

class DebugVarChange : public engine::Component {
public:
    struct VariablesValidatorData {
        enum class VariablesValidatorType { numberData = 0, stringData = 1, boolData = 2 };
        std::string name;  // as scripts write it
        VariablesValidatorType type = VariablesValidatorType::numberData;
        std::vector<std::string> values;
        std::string value;  // in the format, unused
    };
    struct VariablesValidator {
        std::string episode;  // the episode number as text
        std::vector<VariablesValidatorData> variables;
    };
    struct EpisodesVariablesValidator {
        std::vector<VariablesValidator> episodes;
        // The list's text read; none when it is not JSON of this form.
        static std::optional<EpisodesVariablesValidator> Parse(std::string_view text);
    };

    // Template fields.
    engine::Ref<engine::ui::Dropdown> episodeDropdown;
    engine::Ref<engine::ui::Dropdown> nameDropdown;
    engine::Ref<engine::ui::Dropdown> valueDropdown;
    engine::Ref<engine::ui::Label> episodeLabel;
    engine::Ref<engine::ui::Label> nameLabel;
    engine::Ref<engine::ui::Label> valueLabel;
    engine::Ref<engine::ui::Label> console;  // the result line
    engine::Ref<NarrativeVarsDebugView> varsView;
    std::string path = "Books/BooksData/marivane_";

    EpisodesVariablesValidator data;
    engine::Ref<NarrativeScriptRunner> scriptRunner;  // the open episode's

    // Loads the book's list and chooses the episode (its first entry when the list lacks
    // it); a missing or unreadable list changes nothing.
    void Init(int bookID, int episodeID);
    void ChangeEpisode();  // the episode's variables offered, the first chosen
    void ChangeName();     // the variable's values offered, the first chosen
    // The chosen value written into the running storage; saveData only names it "SAVED"
    // rather than "APPLY" in the result line.
    void Save(int saveData);
    void Close();  // hides the sheet and toggles the variable view

    static void Describe(engine::ComponentType<DebugVarChange>& type);

private:
    const VariablesValidator* ChosenEpisode() const;
    const VariablesValidatorData* ChosenVariable() const;
    std::optional<std::string> ChosenValue() const;
    // Fills the dropdown with the options, the first chosen and shown in the label.
    static void Offer(engine::ui::Dropdown* dropdown, engine::ui::Label* label,
                      const std::vector<std::string>& options, int chosen = 0);
};
