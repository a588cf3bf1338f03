/*
 * Keeps the cast in one list and answers lookups through an index built from it. AddAvatarList
 * checks new names against the index, appends copies to the list and lets SyncDictionary rebuild
 * the index. The index has two parts, the ordered entries and a map from name to place in them,
 * which must change together or the lookups read the wrong entry. Code that edits the list
 * directly has to call SyncDictionary itself.
 */
#include "game/core/cast/Cabaners.h"

#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

bool CabanerDefinition::isFemale() const {
    const auto it = traits.find("female");
    // The type is tested first because get<bool>() throws on a value that is not a boolean.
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
    bool added = false;
    // The index is rebuilt only afterwards, so a name twice in one list is appended twice.
    for (const CabanerDefinition& given : *newAvatars) {
        if (positions.contains(textcase::Lower(given.name))) continue;
        auto member = std::make_shared<CabanerDefinition>(given);
        // The copy starts again with empty traits, so the old spellings do not stay beside the
        // lower-cased ones. Traits that differ only in case merge, and the later value wins.
        member->traits = nlohmann::ordered_json::object();
        if (given.traits.is_object()) {
            for (const auto& [trait, value] : given.traits.items())
                member->traits[textcase::Lower(trait)] = value;
        }
        definition.list.push_back(std::move(member));
        added = true;
    }
    if (added) SyncDictionary();
    return true;
}

bool Cabaners::SyncDictionary() {
    dicCabaners.clear();
    positions.clear();
    for (const auto& member : definition.list) {
        // Null entries never enter the index, so GetGroupList can use its members unchecked.
        if (!member) continue;
        std::string name = textcase::Lower(member->name);
        if (const auto it = positions.find(name); it != positions.end()) {
            // For "Leo" followed by "LEO" the entry at place 0 now points to the second
            // definition, and no new place is made.
            dicCabaners[it->second].second = member;
        } else {
            // The size is the place the new entry is about to take, so this must come before the
            // append, which also moves the name away.
            positions.emplace(name, dicCabaners.size());
            dicCabaners.emplace_back(std::move(name), member);
        }
    }
    return true;
}

std::shared_ptr<CabanerDefinition> Cabaners::GetByNameNoLog(std::string_view name) const {
    const auto it = positions.find(textcase::Lower(name));
    return it == positions.end() ? nullptr : dicCabaners[it->second].second;
}

std::shared_ptr<CabanerDefinition> Cabaners::GetByName(std::string_view name) const {
    const std::string lower = textcase::Lower(name);
    if (lower.empty() || lower == "player" || lower == "none" || lower.ends_with("_unknown")) return nullptr;
    return GetByNameNoLog(lower);
}

bool Cabaners::IsInGroup(std::string_view name, std::string_view group) const {
    if (name.empty() || group.empty()) return false;
    const auto member = GetByNameNoLog(name);
    if (!member) return false;
    if (group == "all") return true;
    if (group == "girl") return member->isFemale();
    if (group == "boy") return member->isMale();
    return false;
}

std::vector<std::string> Cabaners::GetGroupList(std::string_view group) const {
    const std::string asked = textcase::Lower(group);
    const bool all = asked == "all";
    const bool girls = asked == "girl" || asked == "girls";
    const bool boys = asked == "boy" || asked == "boys";
    if (!all && !girls && !boys) return {std::string(group)};
    std::vector<std::string> names;
    for (const auto& [name, member] : dicCabaners) {
        // Past the check above exactly one of the three flags is set. For "boys" girls is false,
        // so members whose isFemale() is false match.
        if (all || member->isFemale() == girls) names.push_back(name);
    }
    return names;
}

std::string Cabaners::GetInGameName(std::string_view name) const {
    // Handled before the lookup, since GetByName gives none for "player" and the result would be
    // "?".
    if (textcase::EqualIgnoringCase(name, "player")) {
        const std::string stored = App::Game() ? App::Game()->PlayerNameGet(App::Book()) : "";
        return stored.empty() ? "Player" : stored;
    }
    const auto member = GetByName(name);
    return member ? member->GetInGameName() : "?";  // an empty name is never looked up
}
