/*
 * Resolves three folder paths into one shared static and hands out references to them. Configure
 * fills it, and the accessors call it with no overrides if that has not happened yet. A later
 * Configure changes what references already handed out show.
 */
#include "engine/files/Folders.h"

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

namespace engine::folders {
namespace {

struct Resolved {
    std::filesystem::path data, cache, cloud;
};

Resolved& State() {
    static Resolved resolved;
    return resolved;
}

// A variable set to nothing counts as unset.
std::filesystem::path FromEnv(const char* name) {
    const char* v = std::getenv(name);
    return (v && *v) ? std::filesystem::path(v) : std::filesystem::path();
}

std::filesystem::path XdgBase(const char* variable, const char* homeRelative) {
    if (auto p = FromEnv(variable); !p.empty()) return p;
    if (auto home = FromEnv("HOME"); !home.empty()) return home / homeRelative;
    return std::filesystem::temp_directory_path();
}

// A given path hides the environment even when it is empty, and then the fallback is used. If the
// folder cannot be created, that is logged and the path is returned all the same.
std::filesystem::path Pick(const std::optional<std::filesystem::path>& given, const char* env,
                           std::filesystem::path fallback) {
    std::filesystem::path chosen = given ? *given : FromEnv(env);
    if (chosen.empty()) chosen = std::move(fallback);
    std::error_code ec;
    std::filesystem::create_directories(chosen, ec);
    if (ec) log::Error("cannot create folder " + chosen.string() + ": " + ec.message());
    return chosen;
}

void EnsureConfigured() {
    // An empty data path marks the unconfigured state; Pick cannot leave it empty, as the fallback
    // ends in a folder name.
    if (State().data.empty()) Configure({});
}

}  // namespace

void Configure(const Overrides& o) {
    auto& s = State();
    s.data = Pick(o.data, "MARIVANE_DATA_DIR", XdgBase("XDG_DATA_HOME", ".local/share") / "marivane");
    s.cache = Pick(o.cache, "MARIVANE_CACHE_DIR", XdgBase("XDG_CACHE_HOME", ".cache") / "marivane");
    s.cloud =
        Pick(o.cloud, "MARIVANE_CLOUD_DIR", XdgBase("XDG_DATA_HOME", ".local/share") / "marivane-cloud");
}

const std::filesystem::path& PersistentData() {
    EnsureConfigured();
    return State().data;
}
const std::filesystem::path& TemporaryCache() {
    EnsureConfigured();
    return State().cache;
}
const std::filesystem::path& Cloud() {
    EnsureConfigured();
    return State().cloud;
}

}  // namespace engine::folders
