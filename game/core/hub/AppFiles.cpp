// The file operations of the hub: whole text files in the persistent data folder, with
// the built-in text resources as their fall-back.
#include <filesystem>
#include <system_error>

#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/resources/Resources.h"
#include "engine/templates/Template.h"
#include "game/core/hub/App.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Only a mark at the very start goes; the same bytes further on stay.
std::string WithoutByteOrderMark(std::string text) {
    if (std::string_view(text).starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    return text;
}

}  // namespace

// Empty folder names are skipped so that no double slash appears: {"a", "", "b"} with "c.json"
// ends in "/a/b/c.json". Nothing is created here.
std::string App::GetPersistentPath(std::string_view filename, const Subfolders& subfolders) {
    std::string path = engine::folders::PersistentData().string();
    for (const std::string& folder : subfolders) {
        if (!folder.empty()) path.append("/").append(folder);
    }
    return path.append("/").append(filename);
}

// Builds a key without an extension, its folders coming from `subfolders` alone: {"Data"} with
// "old/list.json" gives "Data/list".
std::string App::GetResourcesPath(std::string_view filename, const Subfolders& subfolders) {
    std::string path;
    for (const std::string& folder : subfolders) {
        if (!folder.empty()) path.append(folder).append("/");
    }
    // The folder part must go before the dot is searched. For "a.b/c" the last dot sits in the
    // folder, and cutting there first would leave "a" instead of "c".
    if (const auto slash = filename.rfind('/'); slash != std::string_view::npos)
        filename.remove_prefix(slash + 1);
    // Only the last extension is dropped: "list.en.json" becomes "list.en".
    if (const auto dot = filename.rfind('.'); dot != std::string_view::npos)
        filename = filename.substr(0, dot);
    return path.append(filename);
}

// Keeps the read status beside the text, so a caller can still tell how the read ended. LoadText
// reduces that to text or nothing.
engine::files::FileRead App::ReadText(std::string_view filename, const Subfolders& subfolders) {
    engine::files::FileRead read = engine::files::ReadFile(GetPersistentPath(filename, subfolders));
    read.bytes = WithoutByteOrderMark(std::move(read.bytes));
    return read;
}

std::optional<std::string> App::LoadText(std::string_view filename, const Subfolders& subfolders) {
    engine::files::FileRead read = ReadText(filename, subfolders);
    // An empty file that was read counts as success and yields an empty string, not nullopt.
    if (read.status != engine::files::ReadStatus::Read) return std::nullopt;
    return std::move(read.bytes);
}

std::optional<std::string> App::LoadTextBundled(std::string_view filename, const Subfolders& subfolders,
                                                bool forceFromResources) {
    if (!forceFromResources) {
        // A saved file that is empty, or holds nothing but the mark, counts as absent here, so the
        // built-in text takes its place.
        if (auto text = LoadText(filename, subfolders); text && !text->empty()) return text;
    }
    auto builtIn = engine::Resources::LoadText(GetResourcesPath(filename, subfolders));
    if (!builtIn) return std::nullopt;
    return WithoutByteOrderMark(std::move(*builtIn));
}

bool App::SaveText(std::string_view file, const Subfolders& subfolders, std::string_view content) {
    // The folders have to exist before the file can be written into them.
    CreateSubfolders(subfolders);
    std::string bytes;
    bytes.reserve(ByteOrderMark.size() + content.size());
    // ReadText takes exactly one mark off again, so the content comes back as it was given, even
    // if it began with a mark itself.
    bytes.append(ByteOrderMark).append(content);
    return engine::files::WriteFileAtomically(GetPersistentPath(file, subfolders), bytes);
}

void App::CreateSubfolders(const Subfolders& subfolders) {
    std::filesystem::path level = engine::folders::PersistentData();
    for (const std::string& folder : subfolders) {
        if (folder.empty()) continue;
        // create_directory makes a single level and needs its parent, hence one call per folder
        // from the outside in.
        level /= folder;
        std::error_code ignored;
        // The error_code overload keeps a failure from throwing. It is dropped here; in SaveText,
        // a folder that could not be made shows up as a failed write.
        std::filesystem::create_directory(level, ignored);
    }
}

bool App::DeleteFile(std::string_view file, const Subfolders& subfolders) {
    CreateSubfolders(subfolders);
    std::error_code error;
    // Removing a file that does not exist sets no error, so the result is true then too; false
    // means that the removal itself failed.
    std::filesystem::remove(GetPersistentPath(file, subfolders), error);
    return !error;
}

std::shared_ptr<engine::Template> App::LoadPrefab(std::string_view filename, const Subfolders& subfolders) {
    return engine::Resources::Load<engine::Template>(GetResourcesPath(filename, subfolders));
}
