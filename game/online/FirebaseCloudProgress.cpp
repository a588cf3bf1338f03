// FirebaseManager: the cloud-progress check at the first authentication of a run and the
// scene-load hook of the server inbox fetch.
// FIXME: the comparison of the cloud and local progress and the inbox fetch are missing:
// the check ends as it does for equal timestamps, and scene loads fetch nothing.
#include "game/core/launch/CoreNetwork.h"
#include "game/online/FirebaseManager.h"

void FirebaseManager::CheckProgress() {
    startProgressCheckDone = true;
    OnInitialized.Raise();
    CoreNetwork::OnSocialConnect.Raise();
    signProvider = SignProvider::Firebase;
}

void FirebaseManager::OnSceneLoaded(const std::string&) {}
