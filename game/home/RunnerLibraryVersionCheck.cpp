// The check for a newer version of the game: the makers' endpoint answers a JSON object of
// platform names and store links; a link for this platform asks the player to update.
#include <string>

#include "engine/device/Device.h"
#include "engine/files/JsonText.h"
#include "engine/web/WebRequest.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Settings.h"
#include "game/core/settings/Version.h"
#include "game/core/time/NetworkTime.h"
#include "game/core/ui/PopupQuestion.h"
#include "game/home/RunnerLibrary.h"

#include <nlohmann/json.hpp>

namespace {

constexpr std::uint64_t kMaxReplyBytes = 64 * 1024;

// The store link the reply names for the platform; empty when it names none or is not an
// object of texts.
std::string LinkFor(const std::string& reply, const std::string& platform) {
    const auto json = engine::ParseJson<nlohmann::json>(reply, engine::ContentDepth);
    if (!json || !json->is_object()) return {};
    const auto link = json->find(platform);
    if (link == json->end() || !link->is_string()) return {};
    return link->get<std::string>();
}

}  // namespace

void RunnerLibrary::CheckNewVersion() {
    if (!App::hasInternet()) return;
    const std::int64_t now = NetworkTime::NowTS();
    if (now - lastVersionCheckTS < kVersionCheckSpacing) return;
    lastVersionCheckTS = now;
    StartRoutine(VersionCheck());
}

engine::Routine RunnerLibrary::VersionCheck() {
    const std::string& platform = engine::device::PlatformName();
    const std::string address =
        Settings::Current().versionCheck + "?v=" + Core::Util::MyEscapeURL(ApplicationVersion) +
        "&p=" + Core::Util::MyEscapeURL(platform) + "&r=" + std::to_string(NetworkTime::NowTS());
    versionRequest = engine::web::Shared().Get(
        address, {.maxBytes = kMaxReplyBytes, .timeoutSeconds = kVersionCheckTimeout});
    co_await engine::WaitUntil([this] { return versionRequest->IsDone(); });
    const auto request = std::exchange(versionRequest, nullptr);
    if (Core::Util::isErrorHTTP(*request)) co_return;
    if (const std::string link = LinkFor(request->Result().body, platform); !link.empty()) AskForUpdate(link);
}

void RunnerLibrary::AskForUpdate(const std::string& link) {
    PopupQuestion::Show(
        "newVersion", "newVersionBody", [link] { engine::device::OpenWebAddress(link); },
        [self = engine::Ref(this)] {
            if (self) self->lastVersionCheckTS = NetworkTime::NowTS() + kVersionNotNowDelay;
        },
        "gameUpdateNow", "gameUpdateNotNow", 0, "");
}
