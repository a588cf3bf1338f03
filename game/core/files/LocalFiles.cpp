#include "game/core/files/LocalFiles.h"

#include <filesystem>
#include <system_error>

#include "engine/files/SafePath.h"
#include "engine/log/Log.h"

std::optional<std::string> LocalFiles::AutosaveFileName(std::string_view bookKey, bool cloud) {
    if (!engine::files::IsSafeRelativePath(bookKey) || bookKey.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string name = "Autosave_";
    name.append(bookKey).append(cloud ? "_Cloud.json" : ".json");
    return name;
}

bool LocalFiles::MoveAside(std::string_view file, const App::Subfolders& subfolders) {
    const std::filesystem::path from = App::GetPersistentPath(file, subfolders);
    std::filesystem::path to = from;
    to += AsideSuffix;
    std::error_code error;
    if (!std::filesystem::exists(from, error)) return true;
    std::filesystem::rename(from, to, error);
    if (error) {
        engine::log::Error("cannot set aside " + from.string() + ": " + error.message());
        return false;
    }
    engine::log::Warning("cannot read " + from.string() + "; kept as " + to.filename().string());
    return true;
}
