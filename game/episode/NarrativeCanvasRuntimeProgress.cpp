// NarrativeCanvas: the recording of a run and the autosave file: starting a recording,
// recording lines and choices, writing it at every choice, and reading an autosave back
// to replay it (NarrativeCanvasReplay.cpp).
#include <ctime>

#include "game/avatars/SceneSkinManager.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"

namespace {

// Builds runtimeSave while an episode is played and moves it to and from the autosave file. A line
// or a choice appends one step, and a choice then writes the whole recording. Reading goes the
// other way: the file becomes runtimePlayback, is compared with the book, episode, script hash and
// version of the current run, and only a match restarts the run as a replay.
// RegisterCommands_RuntimeProgress has to come first, because without a runtimeSave steps are
// dropped, nothing is written and the hash compared is empty.
std::string LocalTimestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32];
    // The format needs 19 characters and a terminator for a four-digit year, well within the
    // buffer. A failed conversion gives "0000".
    if (!localtime_r(&now, &local) || !std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &local))
        return "0000";
    return text;
}

}  // namespace

// The key is the argument, then the current book, then "Unknown". An empty result means there is
// no usable name, which RuntimeProgress_Save and RuntimeProgress_Load both treat as a failure.
// Without a canvas the cloud flag counts as false.
std::string NarrativeCanvas::GetAutoSaveName(const std::string& bookKey) {
    std::string key = bookKey.empty() ? App::Book() : bookKey;
    if (key.empty()) key = "Unknown";
    const NarrativeCanvas* canvas = GetInstance();
    return LocalFiles::AutosaveFileName(key, canvas && canvas->narrativeCloud).value_or("");
}

void NarrativeCanvas::RegisterCommands_RuntimeProgress(const std::string& scriptPath,
                                                       const std::string& md5) {
    // A new object each time, so steps of an earlier recording do not run on into this one.
    runtimeSave = std::make_shared<RuntimeSave>();
    runtimeSave->bookKey = sharedParams.bookKey;
    runtimeSave->bookID = sharedParams.bookID;
    runtimeSave->episodeID = sharedParams.episodeID;
    runtimeSave->timestamp = LocalTimestamp();
    runtimeSave->fullPath = scriptPath;
    runtimeSave->md5 = md5;
}

// Steps are appended during a replay too, so the new recording also holds the part that was
// replayed and can be resumed in its turn. The two unnamed parameters are not stored.
void NarrativeCanvas::OnRegisterRuntimeProgress(const std::string& id, const std::string&,
                                                const std::vector<std::string>&, const std::string& tag,
                                                int option) {
    if (!runtimeSave) return;
    RuntimeSaveItem step;
    step.id = id;
    step.option = option;
    step.tag = tag;
    if (const RuntimeSaveItem* recorded = RuntimeProgress_CheckPlayingLine(id)) {
        // The replay's own picture: the stage is not set up while replaying.
        step.groups = recorded->groups;
        step.skins = recorded->skins;
        step.scn = recorded->scn;
    } else {
        PictureStage(step);
        // With no overrides step.skins stays unset, and the restore then leaves SceneSkinManager
        // alone.
        if (SceneSkinManager::Overrides skins = SceneSkinManager::GetCopy(); !skins.empty())
            step.skins = std::move(skins);
        step.scn = nextScene;
    }
    runtimeSave->VM.push_back(std::move(step));
}

// Adds no step: the packed record waits in nextScene until the next line or choice copies it into
// its own step.
void NarrativeCanvas::OnRegisterRuntimeScene(const std::string& scene, const std::string& animation,
                                             const std::string& dress, int sceneChanges) {
    nextScene = RuntimeSceneItem{scene, animation, dress, sceneChanges}.Pack();
}

void NarrativeCanvas::RuntimeProgress_RecordChoice(const dialogue::Option& option, int index,
                                                   const std::string& shownText) {
    // The shown text is passed as the tag as well, and the tag is what the step keeps. The step is
    // appended before the save, so the file includes the choice just made.
    OnRegisterRuntimeProgress(option.line.id, shownText, option.line.substitutions, shownText, index);
    RuntimeProgress_Save(GetAutoSaveName());  // a failed write only loses the resume point
}

bool NarrativeCanvas::RuntimeProgress_Save(const std::string& fileName) {
    if (!runtimeSave || fileName.empty()) return false;
    return LocalFiles::Write(fileName, runtimeSave->GetJSON());
}

// Returns true only once the replay has been restarted. Otherwise error holds a text with colour
// or bold markup, or a plain one with bold parts.
bool NarrativeCanvas::RuntimeProgress_Load(const std::string& fileName, std::string& error) {
    // An unreadable autosave is held by LocalFiles: the episode starts over without writing it.
    const auto file = fileName.empty() ? engine::files::FileRead{} : LocalFiles::Read(fileName);
    if (file.status != engine::files::ReadStatus::Read || file.bytes.empty()) {
        error = "<color=orange><b>PROGRESS FILE '" + fileName + "' NOT FOUND!</b></color>";
        return false;
    }
    auto recording = RuntimeSave::FromJSON(file.bytes);
    if (!recording) {
        LocalFiles::MoveAside(fileName, LocalFiles::DataFolder);  // the next choice writes a new one
        error = "<color=orange><b>EXCEPTION IN JSON FILE '" + fileName + "'!</b></color>";
        return false;
    }
    // Set before the checks, so a refused recording has to go through StopPlayback below. The
    // error texts are built first, while saved still refers to a live object.
    runtimePlayback = std::make_shared<RuntimeSave>(std::move(*recording));
    const RuntimeSave& saved = *runtimePlayback;
    // Without a current recording the hash is empty, so a save that carries one is refused.
    const std::string md5 = runtimeSave ? runtimeSave->md5 : "";
    const std::string version = runtimeSave ? runtimeSave->version : RuntimeSave::VERSION;
    // Episode 0 is refused only under the autosave name. A file with another name goes on to the
    // checks below.
    if (saved.episodeID == 0 && fileName == GetAutoSaveName()) {
        error = "<color=orange><b>PROGRESS FILE IS FOR TEST-LEVEL. DISCARD!</b></color>";
    } else if (saved.bookKey != sharedParams.bookKey || saved.episodeID != sharedParams.episodeID) {
        error = "Can't playback saved <b>" + saved.bookKey + " episode " + std::to_string(saved.episodeID) +
                "</b>\nwhile playing\n<b>" + sharedParams.bookKey + " episode " +
                std::to_string(sharedParams.episodeID) + "</b>";
    } else if (saved.md5 != md5) {
        error = "<b>Invalid MD5 Hash.</b>\nSaved: " + saved.md5 + " Build: " + md5;
    } else if (saved.version != version) {
        error = "<b>Invalid Runtime Version.</b> Saved: " + saved.version + " Build: " + version;
    } else if (saved.VM.size() < 2) {
        // A recording with no step or a single one is refused; two is the least that is replayed.
        error = "<b>Invalid Autosaved Version.</b> No VM steps found";
    } else {
        RuntimeProgress_Restart();
        return true;
    }
    StopPlayback();
    return false;
}
