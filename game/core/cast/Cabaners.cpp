#include "game/core/cast/Cabaners.h"

#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

bool CabanerDefinition::isFemale() const {
    const auto it = traits.find("female");
    return it != traits.end() && it->is_boolean() && it->get<bool>();
}

std::string CabanerDefinition::GetInGameName() const {
    std::string shown = name;
    if (!shown.empty()) shown[0] = textcase::UpperChar(shown[0]);
    return shown;
}

bool Cabaners::AddAvatarList(const std::optional<std::vector<CabanerDefinition>>& newAvatars,
                             std::string_view) {
    if (!newAvatars) return false;
    for (const CabanerDefinition& given : *newAvatars) {
        const std::string name = textcase::Lower(given.name);
        if (byName.contains(name)) continue;
        auto definition = std::make_shared<CabanerDefinition>(given);
        definition->traits = nlohmann::ordered_json::object();
        if (given.traits.is_object()) {
            for (const auto& [trait, value] : given.traits.items())
                definition->traits[textcase::Lower(trait)] = value;
        }
        definitions.push_back(definition);
        byName.emplace(name, definition);
    }
    return true;
}

std::shared_ptr<CabanerDefinition> Cabaners::GetByNameNoLog(std::string_view name) const {
    const auto it = byName.find(textcase::Lower(name));
    return it == byName.end() ? nullptr : it->second;
}

std::shared_ptr<CabanerDefinition> Cabaners::GetByName(std::string_view name) const {
    const std::string lower = textcase::Lower(name);
    if (lower.empty() || lower == "player" || lower == "none" || lower.ends_with("_unknown")) return nullptr;
    return GetByNameNoLog(lower);
}

std::string Cabaners::GetInGameName(std::string_view name) const {
    if (textcase::EqualIgnoringCase(name, "player")) {
        const std::string stored = App::Game() ? App::Game()->PlayerNameGet(App::Book()) : "";
        return stored.empty() ? "Player" : stored;
    }
    const auto member = GetByNameNoLog(name);
    return member ? Core::Util::MakeFirstLetterUpperCase(member->name) : "?";
}
