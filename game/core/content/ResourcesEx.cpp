/*
 * Routes resource lookups either to a registered package or to the built-in resources.
 * RegisterPackages fills two shared maps, one from resource key to asset and package name, the
 * other from package name to package. The loaders first refuse unsafe paths, then ask Listed, and
 * turn to the built-in resources only when it finds no entry. Both maps are created and dropped
 * together, because Listed checks just the first before using the second.
 */
#include "game/core/content/ResourcesEx.h"

#include "engine/core/TestReset.h"
#include "engine/files/SafePath.h"
#include "engine/log/Log.h"
#include "engine/packages/AssetNames.h"
#include "engine/resources/Assets.h"
#include "engine/resources/ResourceKind.h"
#include "engine/ui/Picture.h"
#include "game/core/content/AssetBundleManager.h"

namespace {

// The optionals themselves are emptied, not just the maps, which restores the state before the
// first registration.
engine::TestReset reset{[] {
    ResourcesEx::files.reset();
    ResourcesEx::bundles.reset();
}};

// Only A to Z change; other bytes, including those of multi-byte UTF-8 characters, pass through
// untouched.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The extension goes: the whole known one (a clip's ".clip.json" is one), else from the last ".".
std::string_view WithoutExtension(std::string_view name) {
    if (const auto known = engine::KnownExtensionOf(name); !known.empty()) {
        return name.substr(0, name.size() - known.size());
    }
    const auto dot = name.rfind('.');
    const auto slash = name.rfind('/');
    // A dot before the last slash belongs to a folder name: in "a.b/c" the dot is at 1 and the
    // slash at 3, so nothing is cut.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return name;
    return name.substr(0, dot);
}

}  // namespace

std::optional<std::string> ResourcesEx::LoadText(std::string_view path) {
    if (Refused(path)) return std::nullopt;
    // Two kinds of absence meet here: no listing falls through to the built-in resources, while a
    // listing with a null package ends the search with nothing.
    if (auto listed = Listed(path)) {
        return listed->first ? listed->first->LoadText(listed->second) : std::nullopt;
    }
    return engine::Resources::LoadText(path);
}

std::optional<std::vector<std::uint8_t>> ResourcesEx::LoadBytes(std::string_view path) {
    if (Refused(path)) return std::nullopt;
    if (auto listed = Listed(path)) {
        return listed->first ? listed->first->LoadBytes(listed->second) : std::nullopt;
    }
    return engine::Resources::LoadBytes(path);
}

std::shared_ptr<engine::ui::Picture> ResourcesEx::LoadPicture(std::string_view path) {
    if (Refused(path)) return nullptr;
    if (auto listed = Listed(path)) {
        return ToPicture(listed->first ? listed->first->Load<engine::PictureAsset>(listed->second) : nullptr);
    }
    // The same decoded picture a template naming the path shows.
    return engine::Resources::Load<engine::ui::Picture>(path);
}

std::shared_ptr<engine::ui::Picture> ResourcesEx::ToPicture(
    const std::shared_ptr<engine::PictureAsset>& asset) {
    // A released asset is turned away before its bytes are read.
    if (!asset || asset->released) return nullptr;
    return engine::ui::Picture::FromBytes(asset->key, asset->bytes);
}

void ResourcesEx::Reset() {
    files.emplace();
    bundles.emplace();
}

void ResourcesEx::RegisterPackages(const std::vector<std::string>& packageNames,
                                   const AssetBundles::AssetBundleManager& manager) {
    Reset();
    for (const auto& name : packageNames) {
        Package package = manager.GetActiveBundle(name);
        // A package the manager doesn't hold is skipped, so its paths stay unlisted and go to the
        // built-in resources.
        if (!package) continue;
        (*bundles)[name] = package;
        for (const auto& assetName : package->AssetNames()) {
            // The key keeps the case of the asset name, while Listed searches in lower case, so
            // names must be lower case after their prefix to be found.
            if (auto key = ResourceKeyOf(assetName))
                (*files)[std::move(*key)] = ResourceItem{assetName, name};
        }
    }
}

std::optional<std::string> ResourcesEx::ResourceKeyOf(std::string_view assetName) {
    const std::string_view stem = WithoutExtension(assetName);
    for (std::string_view prefix : engine::packages::AssetPrefixes) {
        // The first matching prefix wins, so the order of AssetPrefixes matters if one is the
        // start of another.
        if (stem.starts_with(prefix)) return std::string(stem.substr(prefix.size()));
    }
    return std::nullopt;
}

std::optional<std::pair<ResourcesEx::Package, std::string>> ResourcesEx::Listed(std::string_view path) {
    if (!files) return std::nullopt;
    const auto item = files->find(Lower(path));
    if (item == files->end()) return std::nullopt;
    const auto package = bundles->find(item->second.bundleName);
    if (package == bundles->end()) return std::nullopt;
    // A package released since its pass was registered stays listed and gives nothing.
    return std::pair{package->second, item->second.fullPath};
}

bool ResourcesEx::IsFromPackage(std::string_view path) {
    return !Refused(path) && Listed(path).has_value();
}

bool ResourcesEx::Refused(std::string_view path) {
    if (engine::files::IsSafeRelativePath(path)) return false;
    // The logged path is cut at the first NUL; without one, find gives npos and the whole path is
    // logged.
    engine::log::Warning("resource path refused: " + std::string(path.substr(0, path.find('\0'))));
    return true;
}
