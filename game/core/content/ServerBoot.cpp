// The boot file as the content storage writes it. Member names are case-sensitive; a
// member of the wrong kind reads as absent, so only a missing "URL" refuses the file.
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/files/JsonText.h"
#include "engine/files/SafePath.h"
#include "engine/log/Log.h"
#include "engine/web/Address.h"
#include "game/core/content/DownloadManager.h"

namespace {

using Json = nlohmann::json;

std::string TextOf(const Json& object, const char* member) {
    const auto found = object.find(member);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<DownloadManager::ServerBoot> DownloadManager::ServerBoot::Parse(std::string_view text) {
    const Json document = engine::ParseJson<Json>(text, engine::ContentDepth).value_or(nullptr);
    if (!document.is_object()) return std::nullopt;
    ServerBoot boot;
    boot.URL = TextOf(document, "URL");
    if (boot.URL.empty()) return std::nullopt;
    boot.tag = TextOf(document, "tag");
    if (const auto privacy = document.find("PRIVACY"); privacy != document.end() && privacy->is_array()) {
        for (const auto& entry : *privacy) {
            if (entry.is_string()) boot.PRIVACY.push_back(entry.get<std::string>());
        }
    }
    const auto assets = document.find("assets");
    if (assets == document.end() || !assets->is_array()) return boot;
    for (const auto& entry : *assets) {
        if (!entry.is_object()) continue;
        Package package{TextOf(entry, "file"), 0};
        // The name becomes part of an address and of a cache path.
        if (!engine::files::IsSafeRelativePath(package.file)) {
            engine::log::Warning("boot file: package name refused");
            continue;
        }
        if (const auto kb = entry.find("kb"); kb != entry.end() && kb->is_number()) {
            package.kb = std::max(0.0, kb->get<double>());
        }
        boot.assets.push_back(std::move(package));
    }
    return boot;
}

bool DownloadManager::ServerBoot::RootAllowedFrom(std::string_view storage) const {
    const std::string from = engine::web::address::Scheme(storage), to = engine::web::address::Scheme(URL);
    if (to == "https") return from == "https" || from == "http" || from == "file";
    if (to == "http") return from == "http" || from == "file";
    return to == "file" && from == "file";
}
