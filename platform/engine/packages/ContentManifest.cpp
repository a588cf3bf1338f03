/*
 * Converts the manifest between JSON and a list of entries, and answers lookups by package name.
 * Parse accepts a text whole or not at all: one bad entry rejects the manifest. HashOf and
 * DependenciesOf both go through Find, which scans the list in order.
 */
#include "engine/packages/ContentManifest.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/files/JsonText.h"
#include "engine/log/Log.h"
#include "engine/packages/Package.h"

namespace engine::packages {
namespace {

using Json = nlohmann::ordered_json;
// Written by ToJson and required by Parse, so changing it makes manifests already written
// unreadable.
constexpr int kFormat = 1;

}  // namespace

std::optional<ContentManifest> ContentManifest::Parse(std::string_view json) {
    try {
        // Text that does not parse becomes a JSON null, on which at() throws, so it ends in the
        // catch below with the other malformed input.
        const Json document = ParseJson<Json>(json, ContentDepth).value_or(nullptr);
        if (document.at("format").get<int>() != kFormat) {
            log::Warning("content manifest of an unknown format");
            return std::nullopt;
        }
        std::vector<Entry> entries;
        for (const auto& item : document.at("packages")) {
            const auto hash = Hash128::FromHex(item.at("hash").get<std::string>());
            if (!hash) {
                log::Warning("content manifest: bad hash");
                return std::nullopt;
            }
            // A missing, negative or non-integer size reads as 0 and does not reject the manifest.
            const auto size = item.find("size");
            entries.push_back(
                {item.at("name").get<std::string>(), *hash,
                 item.value("dependencies", std::vector<std::string>{}),
                 size != item.end() && size->is_number_unsigned() ? size->get<std::uint64_t>() : 0});
        }
        return ContentManifest(std::move(entries));
    } catch (const Json::exception& e) {
        log::Warning(std::string("content manifest unreadable: ") + e.what());
        return std::nullopt;
    }
}

std::optional<ContentManifest> ContentManifest::FromPackage(const Package& package) {
    const auto text = package.LoadText(AssetName);
    return text ? Parse(*text) : std::nullopt;
}

std::string ContentManifest::ToJson() const {
    Json packages = Json::array();
    for (const auto& e : entries_) {
        Json entry{{"name", e.name}, {"hash", e.hash.ToHex()}};
        // Size 0 is left out, and Parse reads its absence as 0 again.
        if (e.size != 0) entry["size"] = e.size;
        entry["dependencies"] = e.dependencies;
        packages.push_back(std::move(entry));
    }
    return Json{{"format", kFormat}, {"packages", std::move(packages)}}.dump(1);
}

Hash128 ContentManifest::HashOf(std::string_view package) const {
    const Entry* entry = Find(package);
    return entry ? entry->hash : Hash128{};
}

// Empty both for an unlisted package and for one without dependencies; Find tells them apart.
std::vector<std::string> ContentManifest::DependenciesOf(std::string_view package) const {
    const Entry* entry = Find(package);
    return entry ? entry->dependencies : std::vector<std::string>{};
}

// The pointer leads into entries_, so it must not outlive this manifest. With duplicate names the
// first entry wins.
const ContentManifest::Entry* ContentManifest::Find(std::string_view package) const {
    const auto it =
        std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == package; });
    return it == entries_.end() ? nullptr : &*it;
}

}  // namespace engine::packages
