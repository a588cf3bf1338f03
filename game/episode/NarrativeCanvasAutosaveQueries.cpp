// NarrativeCanvas: what the home screen asks of a book's autosave while no episode is open.
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"

// Returns either both names, local first and cloud second, or an empty list: if one name can't be
// made, the other is dropped too. An empty bookKey falls back to the current book, then to
// "Unknown".
std::vector<std::string> NarrativeCanvas::GetAutoSaveNames(const std::string& bookKey) {
    std::string key = bookKey.empty() ? App::Book() : bookKey;
    if (key.empty()) key = "Unknown";
    const auto local = LocalFiles::AutosaveFileName(key, false);
    const auto cloud = LocalFiles::AutosaveFileName(key, true);
    if (!local || !cloud) return {};
    return {*local, *cloud};
}

bool NarrativeCanvas::RuntimeProgress_Delete(const std::string& fileName) {
    return !fileName.empty() && App::DeleteFile(fileName, LocalFiles::DataFolder);
}

// Empty names are turned down by the single-name overload. Its result is ignored, so a failed
// deletion doesn't stop the rest.
void NarrativeCanvas::RuntimeProgress_Delete(const std::vector<std::string>& fileNames) {
    for (const std::string& fileName : fileNames) RuntimeProgress_Delete(fileName);
}

std::optional<NarrativeCanvas::RuntimeSave> NarrativeCanvas::RuntimeProgress_GetAutosave(
    const std::string& bookKey) {
    const std::string fileName = GetAutoSaveName(bookKey);
    if (fileName.empty()) return std::nullopt;
    const auto file = LocalFiles::Read(fileName);
    // A failed read and an empty file both count as no autosave.
    if (file.status != engine::files::ReadStatus::Read || file.bytes.empty()) return std::nullopt;
    return RuntimeSave::FromJSON(file.bytes);
}

bool NarrativeCanvas::RuntimeProgress_IsPlayingEpisode(const std::string& bookKey, int episode) {
    const auto saved = RuntimeProgress_GetAutosave(bookKey);
    // Episode 0 in a save means no episode, so asking for episode 0 gives false even when the save
    // holds 0.
    if (!saved || saved->episodeID == 0) return false;
    const std::string key = bookKey.empty() ? App::Book() : bookKey;
    return saved->bookKey == key && saved->episodeID == episode;
}
