#pragma once
// The three folders a run writes to: the persistent data folder (the player's files),
// the temporary cache folder (downloads that can be fetched again) and the kits'
// folder (the online stand-ins' "cloud", shared by every install on the machine).
// Each comes from the command line, else the environment, else the XDG default.
#include <filesystem>
#include <optional>

namespace engine::folders {

struct Overrides {  // from the command line; empty = not given
    std::optional<std::filesystem::path> data, cache, cloud;
};

// Resolves the folders once per run and creates them. Environment variables:
// MARIVANE_DATA_DIR, MARIVANE_CACHE_DIR, MARIVANE_CLOUD_DIR.
void Configure(const Overrides& overrides);

const std::filesystem::path& PersistentData();
const std::filesystem::path& TemporaryCache();
const std::filesystem::path& Cloud();

}  // namespace engine::folders
