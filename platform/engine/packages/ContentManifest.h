#pragma once
// The content manifest: every package of a content version with its content hash, its
// size in bytes and its direct dependencies, in the packer's order. It travels as a
// package of its own, named after the platform folder ("Android"), holding one JSON asset:
//   {"format": 1, "packages": [{"name": "game/library", "hash": "<32 hex digits>",
//                               "size": 20480, "dependencies": []}, ...]}
// Manifests written before sizes were recorded have none ("size" absent reads as 0).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packages/Hash128.h"

namespace engine::packages {

class Package;

class ContentManifest {
public:
    static constexpr std::string_view AssetName = "assetbundlemanifest";

    struct Entry {
        std::string name;
        Hash128 hash;
        std::vector<std::string> dependencies;
        std::uint64_t size = 0;  // 0: not recorded
    };

    ContentManifest() = default;
    explicit ContentManifest(std::vector<Entry> entries) : entries_(std::move(entries)) {}

    // Nothing, with a log line, when the text is not a manifest.
    static std::optional<ContentManifest> Parse(std::string_view json);
    // From its asset in a manifest package; nothing when it has none.
    static std::optional<ContentManifest> FromPackage(const Package& package);
    std::string ToJson() const;

    const std::vector<Entry>& Entries() const { return entries_; }
    Hash128 HashOf(std::string_view package) const;  // all zero when not listed
    std::vector<std::string> DependenciesOf(std::string_view package) const;
    const Entry* Find(std::string_view package) const;  // none when not listed

private:
    std::vector<Entry> entries_;
};

}  // namespace engine::packages
