// The save tree's typed access and its nodes.
#include <limits>
#include <string>

#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"

using Json = Game::Json;
using savevalues::Child;

namespace {

// The text under a key, or none (missing, or not a text).
const std::string* FindText(const Json* node, std::string_view key) {
    if (!node || !node->is_object()) return nullptr;
    const auto it = node->find(savevalues::Lower(key));
    // Values are kept as texts, so a JSON number under the key counts as missing. The pointer
    // leads into the tree and must be used before the tree changes.
    return (it != node->end() && it->is_string()) ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

// A null node means the root of the save. The default answers for a missing entry, a text that is
// no integer and one outside int.
int Game::GetInt(std::string_view key, Json* node, int defaultValue) {
    const std::string* text = FindText(node ? node : &Savegame, key);
    const auto value = text ? savevalues::ParseInteger(*text) : std::nullopt;
    // The range is checked before the cast, so "3000000000" yields the default instead of a
    // wrapped number.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        return defaultValue;
    }
    return static_cast<int>(*value);
}

std::string Game::GetString(std::string_view key, Json* node, std::string_view defaultValue) {
    const std::string* text = FindText(node ? node : &Savegame, key);
    // A stored empty text is returned as it is; the default covers only a missing entry.
    return text ? *text : std::string(defaultValue);
}

float Game::GetFloat(std::string_view key, Json* node) {
    const std::string* text = FindText(node ? node : &Savegame, key);
    return text ? savevalues::ParseFloat(*text).value_or(0.0f) : 0.0f;
}

void Game::SetString(std::string_view key, std::string_view value, Json* node, std::string_view dictKey) {
    if (key.empty()) return;
    Json& target = node ? *node : Savegame;
    // Indexing by name throws on a value such as a text or number, so a node of the wrong kind is
    // replaced by an empty object and its old content is lost.
    if (!target.is_object()) target = Json::object();
    target[savevalues::Lower(key)] = std::string(value);
    // An empty dictKey keeps the value local. Paths are lowered as well, and a later write to the
    // same path replaces the one still waiting for upload.
    if (!dictKey.empty()) dictToUpload[savevalues::Lower(dictKey)] = std::string(value);
    // Set even when the value is unchanged; an unforced Save writes nothing without it.
    dirty = true;
}

void Game::SetInt(std::string_view key, int value, Json* node, std::string_view dictKey) {
    SetString(key, std::to_string(value), node, dictKey);
}

void Game::SetFloat(std::string_view key, float value, Json* node, std::string_view dictKey) {
    SetString(key, savevalues::FloatText(value), node, dictKey);
}

// Fetch these nodes again after anything that may add to the root, since an addition can move them
// and leave an old reference dangling.
Json& Game::progress() {
    return Child(Savegame, "progress");
}
Json& Game::status() {
    return Child(Savegame, "status");
}
Json& Game::library() {
    return Child(Savegame, "library");
}
Json& Game::questprogress() {
    return Child(Savegame, "questprogress");
}
Json& Game::abTests() {
    return Child(Savegame, "abtests");
}
Json& Game::abTestsNarrative() {
    return Child(abTests(), "narrative");
}

Json& Game::GetBookNode(std::string_view book) {
    // An empty book name is sent to a node of its own, which keeps its values out of the real
    // books.
    return Child(library(), book.empty() ? "invalid" : book);
}

// The current book is looked up on each call, so the same call reaches another node after the book
// changes.
Json& Game::bookCloset() {
    return Child(GetBookNode(App::Book()), "closet");
}
Json& Game::bookClosetUnlocks() {
    return Child(GetBookNode(App::Book()), "closet_unlocks");
}
Json& Game::bookClosetUsed() {
    return Child(GetBookNode(App::Book()), "closet_used");
}
Json& Game::bookClosetUnlocksBySeason(std::string_view season) {
    return Child(GetBookNode(season), "closet_unlocks");
}
