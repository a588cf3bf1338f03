// NarrativeVars: loading and saving "vars.dat", and the operations on the live tree.
#include "game/episode/NarrativeVars.h"

#include <algorithm>
#include <charconv>

#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"
#include "game/core/files/Encrypter.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Settings.h"
#include "game/episode/internal/NarrativeVarsJson.h"

static const engine::ComponentRegistration<NarrativeVars> registration("NarrativeVars");

// The hub's accessor, defined where the type is known.
NarrativeVars* App::GetNarrativeVars() {
    return _narrativeVars.Get();
}

namespace {

// Writing and reading must use the same phrase; with another one an existing "vars.dat" can't be
// read, and Load moves it aside.
const std::string& PassPhrase() {
    return Settings::Current().savePassPhrase;
}

bool WriteEnciphered(const char* file, std::string_view plain) {
    const auto cipherText = Encrypter::EncryptRijndael(plain, PassPhrase());
    // Nothing is written when enciphering fails, so the file on disk keeps its earlier content.
    if (!cipherText) {
        engine::log::Error(std::string("cannot encipher ") + file);
        return false;
    }
    return LocalFiles::Write(file, *cipherText);  // a failure is logged there
}

// A cloud key that names a book or an episode: ASCII digits only, within int.
std::optional<int> KeyNumber(std::string_view key) {
    int number = 0;
    const char* end = key.data() + key.size();
    // The digits are checked first because from_chars would take a minus sign. "003" gives 3,
    // while "-1", "3a" and "" give nothing.
    if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const auto [stop, error] = std::from_chars(key.data(), end, number);
    if (error != std::errc() || stop != end) return std::nullopt;  // beyond int
    return number;
}

// Null prints as nothing, so in the listing it looks the same as an empty text.
std::string ValueText(const NarrativeVarValue& value) {
    struct {
        std::string operator()(std::nullptr_t) const { return ""; }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    } text;
    return std::visit(text, value);
}

}  // namespace

void NarrativeVars::Awake() {
    Load();
}

// The enciphered file comes first, and the plain bundled text is tried only when that file is
// missing. A damaged "vars.dat" therefore ends in an empty store, not in the first content.
bool NarrativeVars::Load() {
    std::optional<NarrativeVars_Data> read;
    bool mayReplaceFile = true;
    // An unreadable file is held by LocalFiles, so the empty store's save cannot replace it.
    if (const auto file = LocalFiles::Read(VARS_ENCRYPTED_FILE);
        file.status != engine::files::ReadStatus::Missing) {
        // Tells a file that was read but may be damaged from one that is there but could not be
        // read; only the first is moved aside.
        const bool readable = file.status == engine::files::ReadStatus::Read;
        if (const auto plain = readable ? Encrypter::DecryptRijndael(file.bytes, PassPhrase()) : std::nullopt)
            read = narrativevars::ReadStore(*plain);
        // Keep what could not be read before the empty store replaces it; only an empty
        // file holds nothing to keep.
        if (!read && readable && !file.bytes.empty())
            mayReplaceFile = LocalFiles::MoveAside(VARS_ENCRYPTED_FILE, LocalFiles::DataFolder);
    } else if (const auto text = App::LoadTextBundled(VARS_FILE, LocalFiles::DataFolder)) {
        // This content stays in memory; "vars.dat" first appears at the next Save.
        read = narrativevars::ReadStore(*text);
    }

    if (read) {
        data = std::move(*read);
        return true;
    }
    // Must come before Save, which writes whatever `data` holds. The result is false even when the
    // empty store is written well.
    Reset();
    if (mayReplaceFile) Save();
    return false;
}

bool NarrativeVars::Save() {
    // Set on every attempt, so a later success clears the mark and SaveIfUnsaved has nothing left
    // to do.
    unsaved = !WriteEnciphered(VARS_ENCRYPTED_FILE, narrativevars::WriteStore(data));
    return !unsaved;
}

void NarrativeVars::SaveIfUnsaved() {
    if (unsaved) Save();
}

void NarrativeVars::Reset() {
    data = NarrativeVars_Data{};
}

void NarrativeVars::ResetSeason() {
    data.RemoveSeason(App::BookIntId());
}

const NarrativeVars_Season* NarrativeVars::GetSeasonVar(int book) const {
    // Uses find, since operator[] would create a record for every book asked about. The pointer
    // holds until that season is erased or `data` is replaced.
    const auto it = data.seasons.find(NarrativeVarKeys::Book(book));
    return it == data.seasons.end() ? nullptr : &it->second;
}

void NarrativeVars::SetEpisodeVar(int book, int episode, const std::string& name, NarrativeVarValue value) {
    data.seasons[NarrativeVarKeys::Book(book)].episodes[NarrativeVarKeys::Episode(episode)].var[name] =
        std::move(value);
}

bool NarrativeVars::ClearEpisode(int book, int episode) {
    const auto season = data.seasons.find(NarrativeVarKeys::Book(book));
    if (season == data.seasons.end()) return false;
    // Assigning through operator[] leaves an empty record behind, which the cloud dictionary still
    // lists as {}.
    season->second.episodes[NarrativeVarKeys::Episode(episode)] = NarrativeVars_Episode{};
    return true;
}

bool NarrativeVars::DeleteLevel(int book, int episode) {
    const auto season = data.seasons.find(NarrativeVarKeys::Book(book));
    if (season == data.seasons.end()) return false;
    // Unlike ClearEpisode, this removes the key itself, so the episode also disappears from the
    // cloud dictionary. An episode without a record still gives true.
    season->second.episodes.erase(NarrativeVarKeys::Episode(episode));
    return true;
}

std::string NarrativeVars::GetEpisodeCode(int book, int episode) {
    return "$s" + NarrativeVarKeys::Book(book) + NarrativeVarKeys::Episode(episode);
}

// "$s01003_met" becomes "*s01003_met". LoadFromCloud turns every "*" back into "$", so a variable
// name must not hold a "*" of its own.
std::optional<std::string> NarrativeVars::GetCloudSafeKey(std::optional<std::string_view> name) {
    if (!name) return std::nullopt;
    std::string safe(*name);
    std::replace(safe.begin(), safe.end(), '$', '*');
    return safe;
}

nlohmann::ordered_json NarrativeVars::GetFullCloudDictionary() const {
    // Starts as an object, so an empty store gives {} and not null. The same goes for each book
    // and episode below.
    nlohmann::ordered_json tree = nlohmann::ordered_json::object();
    for (const auto& [bookKey, season] : data.seasons) {
        nlohmann::ordered_json& book = tree[bookKey] = nlohmann::ordered_json::object();
        for (const auto& [episodeKey, episode] : season.episodes) {
            nlohmann::ordered_json& node = book[episodeKey] = nlohmann::ordered_json::object();
            for (const auto& [name, value] : episode.var)
                node[*GetCloudSafeKey(name)] = narrativevars::ToJson(value);
        }
    }
    return tree;
}

bool NarrativeVars::LoadFromCloud(std::string_view cloudTree) {
    // Parsed before anything is touched, so a refused text leaves the store and the backup file as
    // they were.
    const auto tree = narrativevars::ReadCloudTree(cloudTree);
    if (!tree) return false;
    WriteEnciphered(BACKUP_FILE, cloudTree);  // a lost backup does not stop the restore

    // This also returns gameVersion and globals to their defaults, since the cloud tree carries
    // only variables.
    Reset();
    for (const auto& [bookKey, episodes] : *tree) {
        const auto book = KeyNumber(bookKey);
        if (!book) continue;
        for (const auto& [episodeKey, variables] : episodes) {
            const auto episode = KeyNumber(episodeKey);
            if (!episode) continue;
            for (const auto& [cloudName, value] : variables) {
                std::string name = cloudName;
                std::replace(name.begin(), name.end(), '*', '$');
                // Records come into being only with a variable, so an empty episode in the cloud
                // is not recreated. Keys "1" and "01" land in the same book, where the later value
                // of a name wins.
                SetEpisodeVar(*book, *episode, name, value);
            }
        }
    }
    return Save();
}

std::string NarrativeVars::DebugLog() const {
    std::string log = "VARS DEBUG LOG:\n";
    for (const auto& [bookKey, season] : data.seasons) {
        log += "+ Season = " + bookKey + "\n";
        for (const auto& [episodeKey, episode] : season.episodes) {
            log += "        + Level = " + episodeKey + "\n";
            for (const auto& [name, value] : episode.var)
                log += "          + " + name + " = " + ValueText(value) + "\n";
        }
    }
    return log;
}
