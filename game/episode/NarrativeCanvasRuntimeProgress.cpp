// NarrativeCanvas: the autosave's hooks in the episode's run. A run is recorded from its
// start; writing the recording and replaying an interrupted run come with the autosave,
// so for now nothing is written and nothing is replayed.
#include "game/core/App.h"
#include "game/core/files/LocalFiles.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"

std::string NarrativeCanvas::GetAutoSaveName(const std::string& bookKey) {
    std::string key = bookKey.empty() ? App::Book() : bookKey;
    if (key.empty()) key = "Unknown";
    const NarrativeCanvas* canvas = GetInstance();
    return LocalFiles::AutosaveFileName(key, canvas && canvas->narrativeCloud).value_or("");
}

void NarrativeCanvas::RegisterCommands_RuntimeProgress(const std::string& scriptPath,
                                                       const std::string& md5) {
    runtimeSave = std::make_shared<RuntimeSave>();
    runtimeSave->bookKey = sharedParams.bookKey;
    runtimeSave->bookID = sharedParams.bookID;
    runtimeSave->episodeID = sharedParams.episodeID;
    runtimeSave->fullPath = scriptPath;
    runtimeSave->md5 = md5;
}

bool NarrativeCanvas::RuntimeProgress_Load(const std::string&, std::string&) {
    return false;
}

bool NarrativeCanvas::RuntimeProgress_Save(const std::string&) {
    return false;
}

void NarrativeCanvas::RuntimeProgress_RestoreStatus() {}

bool NarrativeCanvas::RuntimeProgress_OnUpdate() {
    return true;
}

bool NarrativeCanvas::RuntimeProgress_IsPlaying(const dialogue::Completion& done, const std::string&) {
    if (!runtimePlayback) return false;
    if (done) done();
    return true;
}
