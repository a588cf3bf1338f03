/*
 * Holds the script variables of the running episode and carries them from and to the persistent
 * store. LoadStoredVars fills `history` from the book's earlier episodes, then sets the built-in
 * variables. SetValue writes to `variables`, which Find searches first, so a new value hides an
 * inherited one. SaveLevelVars stores from `variables` alone, so inherited values stay in the
 * record of the episode that set them. LoadStoredVars must run first: it sets cParams, which
 * decides whose record SaveLevelVars replaces.
 */
#include "game/episode/NarrativeVarsRAM.h"

#include <cmath>
#include <cstdio>
#include <variant>

#include "engine/templates/ComponentType.h"
#include "game/core/content/LibraryData.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/episode/NarrativeVars.h"
#include "game/episode/internal/NarrativeVarsJson.h"
#include "game/online/Analytics.h"
#include "game/online/FirebaseManager.h"

static const engine::ComponentRegistration<NarrativeVarsRAM> registration("NarrativeVarsRAM");

namespace {

dialogue::Value RuntimeValue(const NarrativeVarValue& stored) {
    struct {
        dialogue::Value operator()(std::nullptr_t) const { return {}; }
        dialogue::Value operator()(std::int64_t number) const { return static_cast<double>(number); }
        dialogue::Value operator()(const std::string& text) const { return text; }
        dialogue::Value operator()(bool flag) const { return flag; }
    } convert;
    return std::visit(convert, stored);
}

// Numbers are stored whole, halves going to the even neighbour (2.5 -> 2, 3.5 -> 4).
NarrativeVarValue StoredValue(const dialogue::Value& value) {
    switch (value.GetKind()) {
        case dialogue::Value::Kind::Number: {
            // nearbyint follows the current rounding mode, which by default sends halves to the
            // even neighbour.
            const double whole = std::nearbyint(static_cast<double>(*value.AsNumber()));
            // Must come before the cast: converting NaN, an infinity or a number beyond int64
            // (about 9.22e18) is undefined. Such values are stored as null.
            if (!std::isfinite(whole) || std::fabs(whole) >= 9.2e18) return nullptr;  // no whole form
            return static_cast<std::int64_t>(whole);
        }
        case dialogue::Value::Kind::Text:
            return value.AsText();
        case dialogue::Value::Kind::Flag:
            return value.AsBool();
        case dialogue::Value::Kind::Null:
            break;
    }
    return nullptr;
}

// Only the book's own story variables and its "$global_" ones outlive an episode.
bool OutlivesEpisode(const std::string& name, int book) {
    if (name.starts_with("$global_")) return true;
    // The length test guards name[2] and name[3].
    if (!name.starts_with("$s") || name.size() < 4) return false;
    const char tens = name[2], units = name[3];
    // Stops names such as "$season", which also begin with "$s" but go on with a letter.
    // "$s01003_met" gives 0 and 1, so it belongs to book 1.
    if (tens < '0' || tens > '9' || units < '0' || units > '9') return false;
    return (tens - '0') * 10 + (units - '0') == book;
}

}  // namespace

void NarrativeVarsRAM::Describe(engine::ComponentType<NarrativeVarsRAM>&) {}

// The caller lower-cases the name first. The pointer leads into one of the maps, so it ends with
// Reset.
const dialogue::Value* NarrativeVarsRAM::Find(const std::string& lowerName) const {
    if (auto it = variables.find(lowerName); it != variables.end()) return &it->second;
    if (auto it = history.find(lowerName); it != history.end()) return &it->second;
    return nullptr;
}

void NarrativeVarsRAM::SetValue(const std::string& name, const dialogue::Value& value) {
    variables[textcase::Lower(name)] = value;
}

dialogue::Value NarrativeVarsRAM::GetValue(const std::string& name) {
    const std::string lower = textcase::Lower(name);
    if (const dialogue::Value* found = Find(lower)) return *found;
    // A missing variable is reported, then reads as false, so the script goes on. GetValueNoLog
    // gives the same answer without the report.
    Analytics::Send_NarrativeWarning(GetEpisodeCode(), lower);
    return false;
}

dialogue::Value NarrativeVarsRAM::GetValueNoLog(const std::string& name) const {
    const dialogue::Value* found = Find(textcase::Lower(name));
    return found ? *found : dialogue::Value(false);
}

bool NarrativeVarsRAM::TryGetValue(const std::string& name, dialogue::Value& out) {
    const dialogue::Value* found = Find(textcase::Lower(name));
    // `out` keeps its old value when the name is unknown.
    if (found) out = *found;
    return found != nullptr;
}

bool NarrativeVarsRAM::ExistValue(const std::string& name) const {
    return Find(textcase::Lower(name)) != nullptr;
}

std::vector<std::pair<std::string, dialogue::Value>> NarrativeVarsRAM::Enumerate() const {
    // A copy of this episode's own values; inherited ones in `history` are left out.
    return {variables.begin(), variables.end()};
}

void NarrativeVarsRAM::Reset() {
    variables.clear();
    history.clear();
    cabaners.clear();
    cards.clear();
}

std::string NarrativeVarsRAM::GetEpisodeCode() const {
    // Two ints of up to 11 characters, "$s" and the end mark need 25 bytes.
    char code[32];
    std::snprintf(code, sizeof code, "$s%02d%03d", cParams.bookID, cParams.episodeID);
    return code;
}

std::string NarrativeVarsRAM::ReplaceVars(const std::string& text) const {
    // Only a text that starts with "$" is looked up, and then as one whole name: "Hi $firstname"
    // comes back unchanged. An unknown "$Foo" comes back as "$foo".
    if (!text.starts_with('$')) return text;
    const std::string lower = textcase::Lower(text);
    const dialogue::Value* found = Find(lower);
    return found ? found->AsText() : lower;
}

void NarrativeVarsRAM::LoadStoredVars(const NarrativeCanvas::NarrativeCanvasParams& params, bool useCache) {
    if (LibraryData* library = App::Library())
        library->GetBookInfo(params.bookKey, useCache);  // registers the cast
    // Taken over before the built-ins are set; Reset leaves cParams alone.
    cParams = params;
    Reset();
    // The episode's own record stays as it is: only its end replaces it.
    const NarrativeVars* store = App::GetNarrativeVars();
    // Without a store or a book record nothing is inherited, but the built-in variables are still
    // set below.
    if (const NarrativeVars_Season* season = store ? store->GetSeasonVar(params.bookID) : nullptr) {
        // Runs in story order and stops before the episode itself: episode 3 reads 0, 1 and 2. A
        // name set in both 0 and 2 ends with the value from 2; a gap reads as an empty record.
        for (int episode = 0; episode < params.episodeID; ++episode) {
            for (const auto& [name, stored] : season->GetEpisode(episode).var) {
                const dialogue::Value value = RuntimeValue(stored);
                // Stored under the name as it stands; names written by SaveLevelVars are already
                // lower case, as Find needs.
                history[name] = value;
                // Done inside the loop because `history` keeps only the last value of a name,
                // while affinity sums over the episodes.
                ParseTraitChange(name, value);
                ParseCardChange(name, value);
            }
        }
    }
    const std::string playerName = App::Game() ? App::Game()->PlayerNameGet(params.bookKey) : "";
    // Only the first and last names get the fallback; "$playername" stays empty when no name is
    // set.
    const std::string firstName = playerName.empty() ? "Gloria" : playerName;
    // These go to `variables`, so they hide a stored value of the same name. None passes
    // OutlivesEpisode, so none is saved.
    SetValue("$season", params.bookID);
    SetValue("$book", params.bookID);
    SetValue("$volume", params.volumeID);
    SetValue("$episode", params.episodeID);
    SetValue("$playername", playerName);
    SetValue("$hashtag", "#");
    SetValue("$firstname", firstName);
    SetValue("$lastname", firstName);
    SetValue("$mx", "Ms.");
}

NarrativeVarsRAM* NarrativeVarsRAM::NewFromStoredVars(engine::GameObject& object, const std::string& bookKey,
                                                      int episode) {
    // An existing component is reused and reset by the load, so calling this on an object with a
    // running episode drops that episode's variables.
    NarrativeVarsRAM* vars = object.GetComponent<NarrativeVarsRAM>();
    if (!vars) vars = object.AddComponent<NarrativeVarsRAM>();
    vars->LoadStoredVars(NarrativeCanvas::NarrativeCanvasParams::SetupFromBookEpisode(bookKey, episode),
                         true);
    return vars;
}

void NarrativeVarsRAM::SaveLevelVars() {
    NarrativeVars* store = App::GetNarrativeVars();
    if (!store) return;
    const int book = cParams.bookID, episode = cParams.episodeID;
    // Clearing first removes variables of an earlier run that this one did not set. For a book
    // without a record it does nothing, and SetEpisodeVar creates the record.
    store->ClearEpisode(book, episode);
    nlohmann::ordered_json upload = nlohmann::ordered_json::object();
    for (const auto& [name, value] : variables) {
        if (!OutlivesEpisode(name, book)) continue;
        // Converted once, so the local record and the upload hold the same rounded value.
        const NarrativeVarValue stored = StoredValue(value);
        store->SetEpisodeVar(book, episode, name, stored);
        upload[*NarrativeVars::GetCloudSafeKey(name)] = narrativevars::ToJson(stored);
    }
    // The upload follows even when this write fails; the store then remembers the failure for
    // SaveIfUnsaved.
    store->Save();
    FirebaseManager::SaveLevelNarrativeVars(book, episode, upload);
}
