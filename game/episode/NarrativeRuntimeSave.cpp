// NarrativeCanvas::RuntimeSave: the autosave's JSON form and its packed texts.
#include "game/episode/NarrativeRuntimeSave.h"

#include <charconv>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string_view> SplitAtBars(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t at = text.find('|'); at != std::string_view::npos; at = text.find('|', start)) {
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

int NumberOr(std::string_view text, int fallback) {
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : fallback;
}

template <typename T>
Json OrNull(const std::optional<T>& value) {
    return value ? Json(*value) : Json();
}

// A member that is there and not null is read as T; a member of another kind throws.
template <typename T>
void Read(const Json& object, const char* key, T& out) {
    const auto it = object.find(key);
    if (it != object.end() && !it->is_null()) out = it->template get<T>();
}
template <typename T>
void Read(const Json& object, const char* key, std::optional<T>& out) {
    const auto it = object.find(key);
    if (it != object.end() && !it->is_null()) out = it->template get<T>();
}

Json StepJson(const NarrativeCanvas::RuntimeSaveItem& step) {
    return {{"id", step.id},
            {"option", step.option},
            {"tag", step.tag},
            {"groups", OrNull(step.groups)},
            {"skins", OrNull(step.skins)},
            {"scn", step.scn}};
}

// Throws as Read does; none for a step that is not an object.
std::optional<NarrativeCanvas::RuntimeSaveItem> StepFrom(const Json& json) {
    if (!json.is_object()) return std::nullopt;
    NarrativeCanvas::RuntimeSaveItem step;
    Read(json, "id", step.id);
    Read(json, "option", step.option);
    Read(json, "tag", step.tag);
    Read(json, "groups", step.groups);
    Read(json, "skins", step.skins);
    Read(json, "scn", step.scn);
    return step;
}

}  // namespace

std::string NarrativeCanvas::RuntimeSceneItem::Pack() const {
    return scene + "|" + anim + "|" + dress + "|" + std::to_string(changes);
}

NarrativeCanvas::RuntimeSceneItem NarrativeCanvas::RuntimeSceneItem::Parse(std::string_view scn) {
    RuntimeSceneItem item;
    if (scn.empty()) return item;
    const auto parts = SplitAtBars(scn);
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
    const auto parts = SplitAtBars(text);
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
        const Json json = Json::parse(text);
        if (!json.is_object()) return std::nullopt;
        RuntimeSave save;
        save.version.clear();  // a document without a version is of none
        Read(json, "bookKey", save.bookKey);
        Read(json, "bookID", save.bookID);
        Read(json, "episodeID", save.episodeID);
        Read(json, "timestamp", save.timestamp);
        Read(json, "fullPath", save.fullPath);
        Read(json, "md5", save.md5);
        Read(json, "version", save.version);
        Read(json, "view", save.view);
        Read(json, "Cards", save.Cards);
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
