// NarrativeCanvas::RuntimeSave: the autosave's JSON form and its packed texts.
#include "game/episode/NarrativeRuntimeSave.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "engine/files/JsonText.h"
#include "game/core/content/internal/JsonMembers.h"
#include "game/core/save/SaveValues.h"

namespace {

using Json = nlohmann::ordered_json;

// A whole number as the packed texts hold it; the fallback for anything else.
int NumberOr(std::string_view text, int fallback) {
    const auto number = savevalues::ParseInteger(text);
    return number && *number >= INT_MIN && *number <= INT_MAX ? static_cast<int>(*number) : fallback;
}

template <typename T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

Json StepJson(const NarrativeCanvas::RuntimeSaveItem& step) {
    return {{"id", step.id},
            {"option", step.option},
            {"tag", step.tag},
            {"groups", OrNull(step.groups)},
            {"skins", OrNull(step.skins)},
            {"scn", step.scn}};
}

// Throws as content::ReadMember does; none for a step that is not an object.
std::optional<NarrativeCanvas::RuntimeSaveItem> StepFrom(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    NarrativeCanvas::RuntimeSaveItem step;
    content::ReadMember(json, "id", step.id);
    content::ReadMember(json, "option", step.option);
    content::ReadMember(json, "tag", step.tag);
    content::ReadMember(json, "groups", step.groups);
    content::ReadMember(json, "skins", step.skins);
    content::ReadMember(json, "scn", step.scn);
    return step;
}

}  // namespace

std::string NarrativeCanvas::RuntimeSceneItem::Pack() const {
    return scene + "|" + anim + "|" + dress + "|" + std::to_string(changes);
}

NarrativeCanvas::RuntimeSceneItem NarrativeCanvas::RuntimeSceneItem::Parse(std::string_view scn) {
    RuntimeSceneItem item;
    if (scn.empty()) return item;
    const auto parts = savevalues::Split(scn, '|');
    item.scene = parts[0];
    if (parts.size() > 1) item.anim = parts[1];
    if (parts.size() > 2) item.dress = parts[2];
    if (parts.size() > 3) item.changes = NumberOr(parts[3], 0);
    return item;
}

std::string NarrativeCanvas::RuntimeSaveGroup::Pack() const {
    return std::to_string(place) + "|" + member + "|" + dress;
}

NarrativeCanvas::RuntimeSaveGroup NarrativeCanvas::RuntimeSaveGroup::Parse(std::string_view text) {
    const auto parts = savevalues::Split(text, '|');
    if (parts.size() < 3) return {};
    return {NumberOr(parts[0], 0), std::string(parts[1]), std::string(parts[2])};
}

std::vector<std::string>& NarrativeCanvas::RuntimeSaveItem::getGroups() {
    if (!groups) groups.emplace();
    return *groups;
}

std::string NarrativeCanvas::RuntimeSave::GetJSON() const {
    Json steps = Json::array();
    for (const RuntimeSaveItem& step : VM) steps.push_back(StepJson(step));
    const Json document = {{"bookKey", bookKey},     {"bookID", bookID},     {"episodeID", episodeID},
                           {"timestamp", timestamp}, {"fullPath", fullPath}, {"md5", md5},
                           {"version", version},     {"view", OrNull(view)}, {"VM", std::move(steps)},
                           {"Cards", OrNull(Cards)}, {"progressID", 0}};
    return document.dump(2, ' ', false, Json::error_handler_t::replace);
}

std::optional<NarrativeCanvas::RuntimeSave> NarrativeCanvas::RuntimeSave::FromJSON(std::string_view text) {
    try {
        const auto parsed = engine::ParseJson<Json>(text, engine::PlayerFileDepth);
        if (!parsed || !parsed->is_object()) return std::nullopt;
        const Json& json = *parsed;
        RuntimeSave save;
        save.version.clear();  // a document without a version is of none
        content::ReadMember(json, "bookKey", save.bookKey);
        content::ReadMember(json, "bookID", save.bookID);
        content::ReadMember(json, "episodeID", save.episodeID);
        content::ReadMember(json, "timestamp", save.timestamp);
        content::ReadMember(json, "fullPath", save.fullPath);
        content::ReadMember(json, "md5", save.md5);
        content::ReadMember(json, "version", save.version);
        content::ReadMember(json, "view", save.view);
        content::ReadMember(json, "Cards", save.Cards);
        if (const auto steps = json.find("VM"); steps != json.end() && !steps->is_null()) {
            if (!steps->is_array()) return std::nullopt;
            for (const Json& json : *steps) {
                auto step = StepFrom(json);
                if (!step) return std::nullopt;
                save.VM.push_back(std::move(*step));
            }
        }
        return save;  // the replay position always starts at the first step
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

const NarrativeCanvas::RuntimeSaveItem* NarrativeCanvas::RuntimeSave::GetCurrentStep() const {
    return HasStep() ? &VM[progressID] : nullptr;
}

const NarrativeCanvas::RuntimeSaveItem* NarrativeCanvas::RuntimeSave::GetNextStep() {
    const RuntimeSaveItem* step = GetCurrentStep();
    ++progressID;
    return step;
}
