/*
 * Builds the services over one shared link and places their files: data the services hold goes
 * under the cloud folder, while the session and messaging token stay in the device folder.
 */
#include "kits/backend/StandInBackend.h"

namespace kits {

StandInBackend::StandInBackend(Dispatcher& dispatcher, const std::filesystem::path& cloudFolder,
                               const std::filesystem::path& deviceFolder, Clock clock)
    : BackendLink(dispatcher),
      auth(*this, cloudFolder / "backend" / "users.json", deviceFolder / "backend-session.json",
           {cloudFolder / "social" / "account.json", cloudFolder / "games" / "account.json"}, clock),
      database(*this, auth, cloudFolder / "backend" / "database.json"),
      remoteConfig(*this, cloudFolder / "backend" / "remote-config.json", clock),
      analytics(auth, cloudFolder / "backend" / "analytics.jsonl", clock),
      messaging(*this, deviceFolder / "messaging.json") {}

void StandInBackend::CheckDependencies(std::function<void(bool usable)> done) {
    Answer(BackendOperation::DependencyCheck, [done = std::move(done)](bool failed) {
        if (done) done(!failed);
    });
}

}  // namespace kits
