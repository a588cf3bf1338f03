/*
 * Builds one Settings object in layers and keeps it for the whole process. Load starts from the
 * defaults in the struct, lets ApplyFile overwrite fields from a JSON file, and then lets
 * environment variables overwrite those. Both layers go through the same Table, which ties a file
 * name and a variable name to a field. Current loads on first use and then returns the kept
 * object, until Replace swaps it or the test reset empties the slot.
 */
#include "game/core/settings/Settings.h"

#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/TestReset.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/JsonText.h"
#include "engine/log/Log.h"

namespace {

struct Entry {
    const char* name;         // in the settings file
    const char* environment;  // the environment variable
    // A pointer to member, so one row serves whichever Settings object is being filled.
    std::string Settings::*field;
};

constexpr Entry Table[] = {
    {"savePassPhrase", "MARIVANE_SAVE_PASS_PHRASE", &Settings::savePassPhrase},
    {"scriptKey", "MARIVANE_SCRIPT_KEY", &Settings::scriptKey},
    {"scriptIv", "MARIVANE_SCRIPT_IV", &Settings::scriptIv},
    {"scriptToken", "MARIVANE_SCRIPT_TOKEN", &Settings::scriptToken},
    {"contentStorage", "MARIVANE_CONTENT_STORAGE", &Settings::contentStorage},
    {"contentStorageDevelopment", "MARIVANE_CONTENT_STORAGE_DEVELOPMENT",
     &Settings::contentStorageDevelopment},
    {"timeService", "MARIVANE_TIME_SERVICE", &Settings::timeService},
    {"scriptService", "MARIVANE_SCRIPT_SERVICE", &Settings::scriptService},
    {"versionCheck", "MARIVANE_VERSION_CHECK", &Settings::versionCheck},
    {"nameFilter", "MARIVANE_NAME_FILTER", &Settings::nameFilter},
    {"databaseAddress", "MARIVANE_DATABASE_ADDRESS", &Settings::databaseAddress},
    {"termsOfServicePage", "MARIVANE_TERMS_OF_SERVICE_PAGE", &Settings::termsOfServicePage},
    {"privacyPolicyPage", "MARIVANE_PRIVACY_POLICY_PAGE", &Settings::privacyPolicyPage},
    {"makersWebSite", "MARIVANE_MAKERS_WEB_SITE", &Settings::makersWebSite},
    {"shareAppLink", "MARIVANE_SHARE_APP_LINK", &Settings::shareAppLink},
    {"adsSdkKey", "MARIVANE_ADS_SDK_KEY", &Settings::adsSdkKey},
    {"adsInterstitialUnit", "MARIVANE_ADS_INTERSTITIAL_UNIT", &Settings::adsInterstitialUnit},
    {"adsRewardedUnit", "MARIVANE_ADS_REWARDED_UNIT", &Settings::adsRewardedUnit},
    {"socialAppId", "MARIVANE_SOCIAL_APP_ID", &Settings::socialAppId},
    {"socialClientToken", "MARIVANE_SOCIAL_CLIENT_TOKEN", &Settings::socialClientToken},
    {"attributionDevKey", "MARIVANE_ATTRIBUTION_DEV_KEY", &Settings::attributionDevKey},
};

// The match is exact, case included; null means that no row has this name.
const Entry* FindEntry(std::string_view name) {
    for (const Entry& entry : Table) {
        if (name == entry.name) return &entry;
    }
    return nullptr;
}

// Messages name the file and the setting, never a value.
void ApplyFile(Settings& settings, const std::filesystem::path& file) {
    const auto text = engine::files::ReadWholeFile(file);
    if (!text) return;  // no file is the usual case
    // A text that does not parse becomes a JSON null, so it meets the same warning below as a
    // valid document that is not an object.
    const auto document = engine::ParseJson<nlohmann::json>(*text, engine::PlayerFileDepth).value_or(nullptr);
    if (!document.is_object()) {
        engine::log::Warning("settings file " + file.string() + " is not a JSON object; ignored");
        return;
    }
    // A bad member is skipped with a warning and the others still apply; its field keeps the value
    // it had.
    for (const auto& [name, value] : document.items()) {
        const Entry* entry = FindEntry(name);
        if (!entry) {
            engine::log::Warning("settings file " + file.string() + ": unknown setting " + name);
        } else if (!value.is_string()) {
            engine::log::Warning("settings file " + file.string() + ": " + name + " is not a text; ignored");
        } else {
            // The arrow binds before .*, so this reads as settings.*(entry->field).
            settings.*entry->field = value.get<std::string>();
        }
    }
}

// A static inside a function is made on first call, so it is ready even for code that runs during
// static initialisation.
std::unique_ptr<Settings>& CurrentSlot() {
    static std::unique_ptr<Settings> current;
    return current;
}

engine::TestReset reset{[] { CurrentSlot().reset(); }};

}  // namespace

std::string Settings::BuildContentStorage() {
    // The literals are joined at compile time, so the macro must expand to a quoted string.
    return "file://" MARIVANE_CONTENT_STORAGE_DIR;
}

Settings::Sources Settings::Sources::Process() {
    Sources sources;
    sources.environment = [](const char* name) { return std::getenv(name); };
    // The first variable that is set and not empty decides, and an empty one counts as unset. The
    // choice is not revisited when the chosen file does not exist: Load then simply has no file
    // layer.
    if (const char* file = std::getenv("MARIVANE_SETTINGS_FILE"); file && *file) {
        sources.file = file;
    } else if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        sources.file = std::filesystem::path(config) / "marivane" / "settings.json";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        // The last resort, when neither variable above gives a path. Without HOME too, file stays
        // empty and Load skips that layer.
        sources.file = std::filesystem::path(home) / ".config" / "marivane" / "settings.json";
    }
    return sources;
}

Settings Settings::Load(const Sources& sources) {
    Settings settings;
    if (sources.file) ApplyFile(settings, *sources.file);
    if (sources.environment) {
        for (const Entry& entry : Table) {
            // Only a null pointer leaves the field alone: a variable that is set but empty
            // replaces the value with an empty text. The assignment copies the characters, so
            // nothing keeps getenv's pointer.
            if (const char* value = sources.environment(entry.environment)) settings.*entry.field = value;
        }
    }
    return settings;
}

const Settings& Settings::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_unique<Settings>(Load(Sources::Process()));
    return *current;
}

// The old object is destroyed here, so a reference obtained earlier from Current() must not be
// used afterwards. Current() then returns these values without loading the file or the
// environment.
void Settings::Replace(Settings settings) {
    CurrentSlot() = std::make_unique<Settings>(std::move(settings));
}
