// NarrativeCanvas: playing the episode's current script from the script service. Two
// requests, as the service speaks them: the configuration document on the content storage
// names the service's host; the service answers {"result": "ok", "data": Base64 of the
// enciphered source}. The service's address carries its token, so it goes only over https
// to the configured service's host: a configuration naming any other host is refused.
// The source is compiled on the device and checked, with the book's modules, in a runner
// of its own before the episode's runner is touched. Any failure shows the error and,
// once the message is closed, plays the built-in script anew.
#include <algorithm>
#include <cctype>
#include <random>

#include <nlohmann/json.hpp>

#include "dialogue/runtime/Runner.h"
#include "engine/files/JsonText.h"
#include "engine/web/Address.h"
#include "engine/web/WebRequest.h"
#include "game/core/content/DownloadManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/files/Encrypter.h"
#include "game/core/hub/App.h"
#include "game/core/settings/Settings.h"
#include "game/core/ui/PopupInfo.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"

namespace {

constexpr double kTimeout = 10;
constexpr std::uint64_t kConfigBytes = 64 << 10;
constexpr std::uint64_t kScriptBytes = 16 << 20;  // an episode's enciphered source, in Base64
constexpr const char* kInvalidConfig = "Config is invalid. Loading inbuild script.";
constexpr const char* kInvalidScript = "Error parsing script. Loading inbuild script.";

using Json = nlohmann::json;

std::string ConfigAddress() {
    // A fresh number every time, so that no cache answers.
    static std::minstd_rand random(std::random_device{}());
    const int cacheBuster = std::uniform_int_distribution<int>(0, 2147483646)(random);
    return DownloadManager::StorageRoot() + "narrative/config.json?r=" + std::to_string(cacheBuster);
}

bool SameText(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The host (and port) of an https address, or of a bare host; empty for any other scheme.
std::string_view SecureHost(std::string_view address) {
    const std::string scheme = engine::web::address::Scheme(address);
    if (!scheme.empty() && scheme != "https") return {};
    if (!scheme.empty()) address.remove_prefix(scheme.size() + 3);
    return address.substr(0, address.find('/'));
}

// None unless the configured service is on https and the named host is its host.
std::optional<std::string> ScriptAddress(std::string_view host,
                                         const NarrativeCanvas::NarrativeCanvasParams& params) {
    const Settings& settings = Settings::Current();
    if (engine::web::address::Scheme(settings.scriptService) != "https") return std::nullopt;
    const std::string_view configured = SecureHost(settings.scriptService);
    if (configured.empty() || !SameText(SecureHost(host), configured)) return std::nullopt;
    return "https://" + std::string(configured) + "/file/marivane/" + std::to_string(params.bookID) + "/" +
           std::to_string(params.episodeID) + "/" + settings.scriptToken;
}

// Parses an answer's body; none, with a message, when it is not JSON or nests too deep.
std::optional<Json> ParseBody(const std::string& body, std::string& error) {
    auto json = engine::ParseJson<Json>(body, engine::ContentDepth);
    if (!json) error = "the answer is not JSON, or nests too deep";
    return json;
}

}  // namespace

void NarrativeCanvas::DownloadScript() {
    App::ShowLoading(true);
    StartRoutine(DownloadConfigCo());
}

engine::Routine NarrativeCanvas::DownloadConfigCo() {
    const auto request = engine::web::Shared().Get(ConfigAddress(), {kConfigBytes, kTimeout});
    const engine::web::Request* pending = request.get();  // plain pointer: see the g++ 12 note
    co_await engine::WaitUntil([pending] { return pending->IsDone(); });
    const engine::web::Response& response = request->Result();
    if (!response.Succeeded()) co_return DownloadFailed(response.error);
    std::string error;
    const std::optional<Json> config = ParseBody(response.body, error);
    if (!config) co_return DownloadFailed(error);
    const auto url = config->is_object() ? config->find("url") : config->end();
    if (!config->is_object() || url == config->end() || !url->is_string() ||
        url->get<std::string>().empty()) {
        co_return DownloadFailed(kInvalidConfig);
    }
    co_await DownloadScriptCo(url->get<std::string>());
}

engine::Routine NarrativeCanvas::DownloadScriptCo(std::string url) {
    const std::optional<std::string> address = ScriptAddress(url, sharedParams);
    if (!address) co_return DownloadFailed(kInvalidConfig);
    const auto request = engine::web::Shared().Get(*address, {kScriptBytes, kTimeout});
    const engine::web::Request* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->IsDone(); });
    const engine::web::Response& response = request->Result();
    if (!response.Succeeded()) co_return DownloadFailed(response.error);
    std::string error;
    const std::optional<Json> answer = ParseBody(response.body, error);
    if (!answer) co_return DownloadFailed(error);
    std::optional<std::string> result;
    const Json* data = nullptr;
    if (answer->is_object()) {
        if (auto it = answer->find("result"); it != answer->end() && it->is_string())
            result = it->get<std::string>();
        if (auto it = answer->find("data"); it != answer->end() && it->is_string()) data = &*it;
    }
    if (result != "ok" || !data) co_return DownloadFailed(result.value_or(kInvalidScript));
    const std::optional<std::string> source = Encrypter::DecryptNarrative(data->get<std::string>());
    const std::optional<dialogue::CompiledProgramAsset> program =
        source ? LoadRawScript(*source) : std::nullopt;
    if (!program) co_return DownloadFailed(kInvalidScript);
    if (!TakeDownloadedProgram(*program, error)) co_return DownloadFailed(error);
}

bool NarrativeCanvas::TakeDownloadedProgram(const dialogue::CompiledProgramAsset& program,
                                            std::string& error) {
    // The episode's runner keeps playing until the program is known to load with the modules.
    dialogue::Runner scratch;
    if (!scratch.AddProgram(program, &error)) return false;
    for (const std::string& module : BookModules()) {
        const auto asset = LoadModuleProgram(module);
        if (asset && !scratch.AddProgram(*asset, &error)) return false;
    }
    if (!scratch.HasNode(StartNode())) {
        error = kInvalidScript;
        return false;
    }
    scriptCloud = program;
    narrativeCloud = true;
    OnScriptDownload.Raise(true);
    App::ShowLoading(false);
    ResetRunner();
    runtimeSave.reset();
    Initialize();
    return true;
}

void NarrativeCanvas::DownloadFailed(const std::string& error) {
    narrativeCloud = false;
    OnScriptDownload.Raise(false);
    App::ShowLoading(false);
    auto playBuiltIn = [self = engine::Ref<NarrativeCanvas>(this)] {
        if (!self) return;
        self->ResetRunner();  // the built-in program may be loaded already
        self->Initialize();
    };
    if (!PopupInfo::ShowLiteral("Error", error, playBuiltIn)) playBuiltIn();
}
