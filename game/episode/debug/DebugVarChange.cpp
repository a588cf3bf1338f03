/*
 * Loads a book's list of story variables and lets a tester pick one and overwrite it in the
 * running script. The three dropdowns depend on each other: a new episode refills the names, and a
 * new name refills the values. Choices are kept only as dropdown indexes into the loaded data, so
 * options must be offered in the order of that data. Init has to come first, since it supplies
 * both the list and the script runner that Save writes through.
 */
#include "game/episode/debug/DebugVarChange.h"

#include "dialogue/runtime/Runner.h"
#include "engine/templates/ComponentType.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/SaveValues.h"
#include "game/core/ui/PopupInfo.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeScriptRunner.h"
#include "game/episode/debug/NarrativeVarsDebugView.h"

static const engine::ComponentRegistration<DebugVarChange> registration("DebugVarChange");

using Data = DebugVarChange::VariablesValidatorData;
using Type = Data::VariablesValidatorType;

// This and the field tables below must stand before Parse, whose ReadText call makes use of them.
template <>
struct records::ValueForm<Type> {
    static engine::Result<Type> Read(const Json& json) {
        // The integer test comes first, so the conversions never see text or a fraction. The range
        // test then makes the cast below yield a declared enumerator: 2 becomes boolData, while 3
        // or -1 fails.
        if (!json.is_number_integer() || json.get<int>() < 0 || json.get<int>() > 2)
            return engine::Failure("not a variable type");
        return static_cast<Type>(json.get<int>());
    }
    static Json Write(Type type) { return static_cast<int>(type); }
};

template <>
struct records::FieldTable<Data> {
    // The strings are the JSON keys. A member can be renamed freely as long as its string stays
    // the same.
    static constexpr auto fields =
        std::tuple{records::Field("name", &Data::name), records::Field("type", &Data::type),
                   records::Field("values", &Data::values), records::Field("value", &Data::value)};
};

template <>
struct records::FieldTable<DebugVarChange::VariablesValidator> {
    using Episode = DebugVarChange::VariablesValidator;
    static constexpr auto fields = std::tuple{records::Field("episode", &Episode::episode),
                                              records::Field("variables", &Episode::variables)};
};

template <>
struct records::FieldTable<DebugVarChange::EpisodesVariablesValidator> {
    static constexpr auto fields =
        std::tuple{records::Field("episodes", &DebugVarChange::EpisodesVariablesValidator::episodes)};
};

namespace {

const char* TypeName(Type type) {
    switch (type) {
        case Type::numberData:
            return "numberData";
        case Type::stringData:
            return "stringData";
        // Leaves the switch for the final return, which also catches a value without a case: a new
        // enumerator would be reported as boolData until it gets its own.
        case Type::boolData:
            break;
    }
    return "boolData";
}

}  // namespace

std::optional<DebugVarChange::EpisodesVariablesValidator> DebugVarChange::EpisodesVariablesValidator::Parse(
    std::string_view text) {
    // The reason for a failed read is dropped here; callers learn only that there is no list.
    auto list = records::ReadText<EpisodesVariablesValidator>(text);
    if (!list) return std::nullopt;
    return std::move(list).value();
}

void DebugVarChange::Describe(engine::ComponentType<DebugVarChange>& type) {
    type.Field("episodeDropdown", &DebugVarChange::episodeDropdown)
        .Field("nameDropdown", &DebugVarChange::nameDropdown)
        .Field("valueDropdown", &DebugVarChange::valueDropdown)
        .Field("episodeLabel", &DebugVarChange::episodeLabel)
        .Field("nameLabel", &DebugVarChange::nameLabel)
        .Field("valueLabel", &DebugVarChange::valueLabel)
        .Field("console", &DebugVarChange::console)
        .Field("varsView", &DebugVarChange::varsView)
        .Field("path", &DebugVarChange::path)
        .Method("ChangeEpisode", &DebugVarChange::ChangeEpisode)
        .Method("ChangeName", &DebugVarChange::ChangeName)
        .Method("Save", &DebugVarChange::Save)
        .Method("Close", &DebugVarChange::Close);
}

void DebugVarChange::Init(int bookID, int episodeID) {
    // With the default path, book 3 gives "Books/BooksData/marivane_3/debugVarInfo".
    const auto text = ResourcesEx::LoadText(path + std::to_string(bookID) + "/debugVarInfo");
    auto list = text ? EpisodesVariablesValidator::Parse(*text) : std::nullopt;
    if (!list) return;
    data = std::move(*list);
    if (console) console->SetText("");
    const NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    // Taken anew at each Init. Without an open canvas it is empty, and Save then answers with its
    // error line.
    scriptRunner = canvas ? canvas->scriptRunner : nullptr;
    std::vector<std::string> episodes;
    int chosen = 0;
    for (const VariablesValidator& entry : data.episodes) {
        // Before the push, the size is the index this entry will get. With entries "1", "2", "3"
        // and episodeID 2, the size is 1 when "2" matches, so chosen becomes 1. If two entries
        // match, the later one wins.
        if (savevalues::ParseInteger(entry.episode) == episodeID) chosen = static_cast<int>(episodes.size());
        episodes.push_back(entry.episode);
    }
    Offer(episodeDropdown.Get(), episodeLabel.Get(), episodes, chosen);
    // Called by hand because Offer sets the dropdown silently; without it the names and values
    // would not be filled.
    ChangeEpisode();
}

void DebugVarChange::Offer(engine::ui::Dropdown* dropdown, engine::ui::Label* label,
                           const std::vector<std::string>& options, int chosen) {
    if (!dropdown) return;
    dropdown->ClearOptions();
    dropdown->AddOptions(options);
    // No change event is raised, so a refill does not set off the handlers by itself. Each caller
    // runs the next stage explicitly.
    dropdown->SetValueWithoutNotify(chosen);
    if (label) label->SetText(options.empty() ? "" : options[dropdown->Value()]);
}

const DebugVarChange::VariablesValidator* DebugVarChange::ChosenEpisode() const {
    if (!episodeDropdown) return nullptr;
    const int index = episodeDropdown->Value();
    // The pointer leads into data and holds only until the next Init replaces the list.
    return index >= 0 && index < static_cast<int>(data.episodes.size()) ? &data.episodes[index] : nullptr;
}

const DebugVarChange::VariablesValidatorData* DebugVarChange::ChosenVariable() const {
    const VariablesValidator* episode = ChosenEpisode();
    if (!episode || !nameDropdown) return nullptr;
    const int index = nameDropdown->Value();
    return index >= 0 && index < static_cast<int>(episode->variables.size()) ? &episode->variables[index]
                                                                             : nullptr;
}

// Reads the dropdown's own options and not the variable's values, because a flag is offered as
// "false" and "true" without those being in the list.
std::optional<std::string> DebugVarChange::ChosenValue() const {
    if (!valueDropdown) return std::nullopt;
    const int index = valueDropdown->Value();
    const auto& options = valueDropdown->options;
    return index >= 0 && index < static_cast<int>(options.size()) ? std::optional(options[index])
                                                                  : std::nullopt;
}

void DebugVarChange::ChangeEpisode() {
    const VariablesValidator* episode = ChosenEpisode();
    if (!episode) return;
    if (episodeLabel) episodeLabel->SetText(episode->episode);
    std::vector<std::string> names;
    for (const VariablesValidatorData& variable : episode->variables) names.push_back(variable.name);
    Offer(nameDropdown.Get(), nameLabel.Get(), names);
    // For an episode without variables this returns early and the old values stay on show, but
    // Save then finds no variable and writes nothing.
    ChangeName();
}

void DebugVarChange::ChangeName() {
    const VariablesValidatorData* variable = ChosenVariable();
    if (!variable) return;
    Offer(valueDropdown.Get(), valueLabel.Get(),
          variable->type == Type::boolData ? std::vector<std::string>{"false", "true"} : variable->values);
}

void DebugVarChange::Save(int saveData) {
    const VariablesValidatorData* variable = ChosenVariable();
    const std::optional<std::string> value = ChosenValue();
    // Looked up at each Save, not stored, so the value goes to the storage the runner holds at
    // that moment.
    dialogue::VariableStorage* storage = scriptRunner ? scriptRunner->runner.storage : nullptr;
    std::optional<dialogue::Value> written;
    if (variable && value) {
        switch (variable->type) {
            case Type::numberData:
                // Text that is no number leaves written empty, which ends in the error line below
                // instead of a stored zero.
                if (const auto number = dialogue::ParseNumber(*value)) written = *number;
                break;
            case Type::stringData:
                written = *value;
                break;
            case Type::boolData:
                // Case and outer spaces do not matter: " True " gives true. Any text other than
                // "true" gives false.
                written = textcase::Lower(Core::Util::Trim(*value)) == "true";
                break;
        }
    }
    if (!storage || !written) {
        if (console) console->SetText("Save error");
        return;
    }
    storage->SetValue(variable->name, *written);
    if (console) {
        // For example "stringData / APPLY / $s01001_first = leo" when saveData is 0.
        console->SetText(std::string(TypeName(variable->type)) + " / " + (saveData ? "SAVED" : "APPLY") +
                         " / " + variable->name + " = " + *value);
    }
    // The popup may be answered after this sheet is destroyed; the checked reference keeps the
    // callback from touching it then.
    const engine::Ref<DebugVarChange> self = this;
    PopupInfo::ShowLiteral(
        "APPLY",
        "<size=28>" + variable->name + " =</size>\n\n<size=44><color=blue>" + *value + "</color></size>",
        [self] {
            if (self) self->Close();
        });
}

void DebugVarChange::Close() {
    Owner().SetActive(false);
    // This flips the view's state and does not set it, so a second Close would flip it back.
    if (varsView) varsView->ToggleDebugView();
}
