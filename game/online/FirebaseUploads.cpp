// FirebaseManager: the uploads the game calls, each one request of the queue. A change
// that does not reach the cloud is kept for a later upload: the save game's paths go back
// to its pending paths, and a story-variable write that is lost marks the whole "vars"
// tree (in the preference table, so the mark survives a restart) for upload with the next
// accepted SaveCloud. Nothing goes up before the cloud comparison has settled.
#include <cstdio>
#include <string>

#include "engine/prefs/Preferences.h"
#include "game/core/hub/App.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/online/FirebaseManager.h"
#include "game/online/ports/CloudStoryVariables.h"

namespace {

constexpr const char* kVarsUploadDueKey = "TAVO2_Vars_Upload_Due";

void QueueVarsWrite(FirebaseManager::Json vars, std::vector<std::string> childs, bool wholeTree) {
    FirebaseManager::Save save(std::move(vars), nullptr, std::move(childs));
    // Only the whole tree settles the mark; one episode's write can only raise it.
    save.onSaveResult = [wholeTree](bool written) {
        if (!written || wholeTree) FirebaseManager::MarkVarsUploadDue(!written);
    };
    FirebaseManager::instance->SaveOp(std::move(save));
}

void UploadWholeVarsTree() {
    const auto tree = Port<CloudStoryVariables>::Get().FullCloudDictionary();
    if (!tree) return;
    QueueVarsWrite(*tree, {"vars"}, true);
}

}  // namespace

void FirebaseManager::MarkVarsUploadDue(bool due) {
    auto& prefs = engine::prefs::Shared();
    if (due) {
        prefs.SetInt(kVarsUploadDueKey, 1);
    } else if (prefs.HasKey(kVarsUploadDueKey)) {
        prefs.DeleteKey(kVarsUploadDueKey);
    }
}

bool FirebaseManager::VarsUploadDue() {
    return engine::prefs::Shared().GetInt(kVarsUploadDueKey, 0) != 0;
}

bool FirebaseManager::SaveCloud(const std::map<std::string, std::string>& data) {
    // Until a comparison settled which copy wins, the paths wait: they could land on a
    // newer cloud copy.
    if (!IsRunningandConnected() || !instance->ProgressSettled()) return false;
    Save save(data, nullptr, {});
    save.onSaveResult = [data](bool written) {
        if (written || !instance) return;
        if (::Game* game = App::Game()) game->KeepForNextUpload(instance->UnwrittenPaths(data));
    };
    instance->SaveOp(std::move(save));
    if (VarsUploadDue()) UploadWholeVarsTree();
    return true;
}

void FirebaseManager::SaveFullNarrativeVars(const Json& tree) {
    if (!IsRunningandConnected() || !instance->ProgressSettled()) return MarkVarsUploadDue(true);
    QueueVarsWrite(tree, {"vars"}, true);
}

void FirebaseManager::SaveLevelNarrativeVars(int seasonID, int episodeID, const Json& vars) {
    if (!IsRunningandConnected() || !instance->ProgressSettled()) return MarkVarsUploadDue(true);
    char season[16], episode[16];
    std::snprintf(season, sizeof season, "%02d", seasonID);
    std::snprintf(episode, sizeof episode, "%03d", episodeID);
    QueueVarsWrite(vars, {"vars", season, episode}, false);
}
