/*
 * Merges remote A/B payloads into the assignments the save already holds and answers reads from
 * static copies of them. Each loader pulls the save's assignments in before it looks at the
 * payload, so a stored assignment takes precedence, and then hands the result back to the game.
 * The state is read from the game once: a game that appears later is not consulted until
 * Initialize or CleanInstance has run.
 */
#include "game/core/config/ABTests.h"

#include "engine/core/TestReset.h"
#include "engine/files/JsonText.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

static engine::TestReset reset{[] { ABTests::CleanInstance(); }};

namespace {

bool IsIgnored(std::string_view json) {
    return json.empty() || json == "{}";
}

std::string WithoutTrailingBlanks(std::string text) {
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(" \t\n\r\f\v") + 1);
    return text;
}

}  // namespace

void ABTests::Initialize() {
    Game* game = App::Game();
    _s5UnlockAllCloset = game && game->ABS5UnlockAllCloset();
    _narrative = JSONObjectMarivane();
    _narrative.json = game ? game->ABNarrative() : JSONObjectMarivane::Json::object();
    _initialized = true;
}

void ABTests::InitializeOnce() {
    if (!_initialized) Initialize();
}

void ABTests::CleanInstance() {
    _initialized = false;
    _s5UnlockAllCloset = false;
    _narrative = JSONObjectMarivane();
}

void ABTests::LoadTestS5UnlockAllCloset(std::string_view json) {
    if (IsIgnored(json)) return;
    InitializeOnce();
    // A flag that is already on ends the step here, so a later false cannot turn it off and a
    // repeated true does not save again.
    if (_s5UnlockAllCloset) return;
    const auto payload = JSONObjectMarivane(json, engine::ContentDepth).json;
    if (!payload.is_object() || payload.empty()) return;
    const auto enabled = payload.find("enabled");
    if (enabled == payload.end() || !enabled->is_boolean()) return;
    _s5UnlockAllCloset = enabled->get<bool>();
    if (!_s5UnlockAllCloset) return;
    if (Game* game = App::Game()) {
        game->SetABS5UnlockAllCloset();
        game->Save(false, true);
    }
}

void ABTests::LoadTestNarrative(std::string_view json) {
    if (IsIgnored(json)) return;
    InitializeOnce();
    const JSONObjectMarivane payload(json);
    if (!payload.json.is_object()) return;  // unreadable, or not a table
    if (_narrative.IsEmptyOrNull()) {
        _narrative = payload;
    } else {
        _narrative.MergeNoOverwrite(payload);
    }
    if (Game* game = App::Game()) game->ABNarrativeSave(_narrative);
}

bool ABTests::AB_S5UnlockAllCloset() {
    InitializeOnce();
    return _s5UnlockAllCloset;
}

std::string ABTests::AB_Narrative(int season, int episode) {
    InitializeOnce();
    const auto& table = _narrative.json;
    if (!table.is_object()) return {};
    // JSON member names are text, so season 5 and episode 3 are looked up as "5" and then "3".
    const auto seasonNode = table.find(std::to_string(season));
    if (seasonNode == table.end() || !seasonNode->is_object()) return {};
    const auto variant = seasonNode->find(std::to_string(episode));
    if (variant == seasonNode->end() || !variant->is_string()) return {};
    return WithoutTrailingBlanks(textcase::Lower(variant->get<std::string>()));
}
