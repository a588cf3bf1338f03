// FirebaseManager: the comparison of the cloud and local progress (once per run at the
// first sign-in, again after a sign-in that switched accounts, and at a home-screen load
// while no comparison has settled), the two ways it ends (take the cloud copy, keep the
// local one) and the player's choice between them.
#include <string>

#include "engine/device/Device.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreNetwork.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/ui/PopupInfo.h"
#include "game/online/FirebaseManager.h"
#include "game/online/PopupCloud.h"
#include "game/online/ports/CloudStoryVariables.h"

namespace {

using Json = FirebaseManager::Json;

// A decimal text (or a whole number); 0 when missing or not a number.
std::int64_t CloudTimestamp(const Json& progress) {
    if (!progress.is_object() || !progress.contains("timestamp")) return 0;
    const Json& value = progress["timestamp"];
    if (value.is_number_integer()) return value.get<std::int64_t>();
    if (!value.is_string()) return 0;
    return savevalues::ParseInteger(value.get<std::string>()).value_or(0);
}

// Only a copy whose progress carries a version other than "0" may replace the local one.
bool IsRestorable(const Json& userNode) {
    if (!userNode.is_object()) return false;
    const auto progress = userNode.find("progress");
    if (progress == userNode.end() || !progress->is_object()) return false;
    const auto version = progress->find("version");
    return version != progress->end() && version->is_string() && !version->get<std::string>().empty() &&
           version->get<std::string>() != "0";
}

}  // namespace

bool FirebaseManager::ProgressSettled() const {
    return !settledUser.empty() && settledUser == PlayerId();
}

void FirebaseManager::CheckProgress() {
    settledUser.clear();
    progressCheckRunning = true;
    engine::Ref<FirebaseManager> self = this;
    // A read that cannot even start counts as a failed one, so the start-up still ends.
    QueryOp({PlayerId() + "/progress",
             [self](const Json& snapshot, bool ok) {
                 if (self) self->OnProgressCheck(snapshot, ok);
             },
             [self] {
                 if (self) self->OnProgressCheck(Json(), false);
             }});
}

void FirebaseManager::OnProgressCheck(const Json& snapshot, bool ok) {
    if (!ok) {
        if (quietProgressCheck) {
            // A retry from the home screen: it tries again at the next load, without a word.
            quietProgressCheck = false;
            progressCheckRunning = false;
            return;
        }
        if (startProgressCheckDone) {
            App::ShowLoading(false);
            engine::Ref<FirebaseManager> self = this;
            PopupInfo::ShowLiteral("Error", "Unable to sync server data.", [self] {
                if (!self) return;
                App::ShowLoading(true);
                self->CheckProgress();
            });
            return;
        }
        startProgressCheckDone = true;
        EndProgressCheck(false);
        signProvider = SignProvider::Firebase;
        return;
    }
    quietProgressCheck = false;
    ::Game* game = App::Game();
    if (snapshot.is_null() || !game) {
        KeepLocal();
        signProvider = SignProvider::Firebase;
        return;
    }
    const std::int64_t local = game->TimestampLong();
    const std::int64_t cloud = CloudTimestamp(snapshot);
    if (local == 0) return GetCloud();  // a reinstall takes the cloud copy without asking
    if (local == cloud) {
        startProgressCheckDone = true;
        EndProgressCheck(true);
    } else if (signProvider == SignProvider::Firebase && local > cloud && game->GamesPlayed() > 1) {
        KeepLocal();
    } else {
        AskUserSolveConflict(local, cloud, snapshot);
    }
    signProvider = SignProvider::Firebase;
}

void FirebaseManager::EndProgressCheck(bool settled) {
    settledUser = settled ? PlayerId() : std::string();
    progressCheckRunning = false;
    OnInitialized.Raise();
    CoreNetwork::OnSocialConnect.Raise();
}

void FirebaseManager::GetCloud() {
    startProgressCheckDone = true;
    settledUser.clear();  // nothing goes up until the restore has replaced the local copy
    progressCheckRunning = true;
    engine::Ref<FirebaseManager> self = this;
    QueryOp({"",
             [self](const Json& snapshot, bool ok) {
                 if (self) self->OverwriteLocal(snapshot, ok);
             },
             [self] {
                 if (self) self->OverwriteLocal(Json(), false);
             }});
}

void FirebaseManager::OverwriteLocal(const Json& snapshot, bool ok) {
    ::Game* game = App::Game();
    if (!ok || !game) {
        EndProgressCheck(false);  // tried again at the next home-screen load
        App::ShowLoading(false);
        return;
    }
    if (!IsRestorable(snapshot)) {
        EndProgressCheck(true);  // a copy that can never be restored: the local one stays
        App::ShowLoading(false);
        return;
    }
    Json document = snapshot;
    if (const auto vars = document.find("vars"); vars != document.end()) {
        Port<CloudStoryVariables>::Get().LoadFromCloud(vars->dump());
        document.erase(vars);
    }
    game->Savegame = std::move(document);
    // What was waiting to go up belongs to the replaced progress.
    game->dictToUpload.clear();
    MarkVarsUploadDue(false);
    settledUser = PlayerId();
    game->OnLoaded();
    game->Save(true, true);
    game->RefreshGems();
    game->DeleteAutosaves();
    EndProgressCheck(true);
    App::ShowLoading(false);
}

void FirebaseManager::KeepLocal() {
    ::Game* game = App::Game();
    settledUser.clear();  // settled once the whole copy is up
    progressCheckRunning = true;
    if (game) {
        game->CheckSanity(false);
        game->Save(true, true);
        // One set of the user node, story variables included: a second write that failed
        // could leave the cloud save without them.
        Json document = game->Savegame.is_object() ? game->Savegame : Json::object();
        if (const auto vars = Port<CloudStoryVariables>::Get().FullCloudDictionary();
            vars && !vars->empty()) {
            document["vars"] = *vars;
        }
        Save save(std::move(document), nullptr, {});
        // The document carries every story variable; one held while it is on its way marks
        // the tree again.
        MarkVarsUploadDue(false);
        engine::Ref<FirebaseManager> self = this;
        save.onSaveResult = [self, user = PlayerId()](bool written) {
            if (!self) return;
            if (!written) MarkVarsUploadDue(true);
            self->settledUser = written ? user : std::string();  // a failed write is compared again later
            self->progressCheckRunning = false;
        };
        SaveOp(std::move(save));
    }
    OnInitialized.Raise();
    CoreNetwork::OnSocialConnect.Raise();
    App::ShowLoading(false);
    startProgressCheckDone = true;
    if (!game) progressCheckRunning = false;
}

void FirebaseManager::AskUserSolveConflict(std::int64_t timestampLOCAL, std::int64_t timestampCLOUD,
                                           const Json& progress) {
    settledUser.clear();  // nothing goes up while the player decides
    progressCheckRunning = true;
    engine::Ref<FirebaseManager> self = this;
    const bool shown = PopupCloud::Show(
        timestampLOCAL, timestampCLOUD,
        [self] {
            if (self) self->GetCloud();
        },
        [self] {
            if (self) self->KeepLocal();
        },
        progress);
    if (!shown) EndProgressCheck(false);  // no popup layer: asked again at the next home load
}

void FirebaseManager::Debug_OverwriteRemote() {
    if (engine::device::IsDebugBuild()) KeepLocal();
}

void FirebaseManager::Debug_DownloadRemote() {
    if (engine::device::IsDebugBuild()) GetCloud();
}
