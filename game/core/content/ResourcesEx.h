#pragma once
// ResourcesEx: the one lookup the game loads every asset through, by resource path
// ("books/myLibrary", "Popups/PopupStore", "Books/BooksData/marivane_1/..."). A path
// that a package of the last successful content pass lists (matched in lower case) is
// served from that package, and from nowhere else: when the package cannot give it
// (released, or the asset is of another type), the answer is nothing. Every other path
// comes from the built-in resources (engine::Resources), as asked.
//
// The registered assets are keyed by resource key: the asset's name in its package cut
// before its extension and stripped of the first asset prefix it starts with (see
// engine/packages/AssetNames.h); names with neither prefix are not registered. Until the
// first Reset there are no maps and every path goes to the built-in resources.
// A path that could leave the resource root ("..", absolute, backslash, NUL) is refused.
// Never raises; main thread only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/packages/Package.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"

namespace engine::ui {
struct Picture;
}

namespace AssetBundles {
class AssetBundleManager;
}

struct ResourceItem {
    std::string fullPath;    // the asset's full name inside its package
    std::string bundleName;  // the package's name
};

class ResourcesEx {
public:
    using Package = std::shared_ptr<engine::packages::Package>;

    static inline std::optional<std::unordered_map<std::string, ResourceItem>> files;
    static inline std::optional<std::unordered_map<std::string, Package>> bundles;

    template <engine::packages::PackageAsset T>
    static std::shared_ptr<T> Load(std::string_view path);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    // The picture asset Load finds, decoded for an image; none without one.
    static std::shared_ptr<engine::ui::Picture> LoadPicture(std::string_view path);
    // A picture asset decoded for an image; none for none, a released asset or bytes that
    // are not a picture.
    static std::shared_ptr<engine::ui::Picture> ToPicture(const std::shared_ptr<engine::PictureAsset>& asset);

    // Both maps new and empty.
    static void Reset();
    // Registers a finished content pass: Reset, then every package of the pass that the
    // manager holds loaded, in the pass's order, each asset under its resource key (a
    // later package replaces an earlier one's asset of the same key).
    static void RegisterPackages(const std::vector<std::string>& packageNames,
                                 const AssetBundles::AssetBundleManager& manager);
    // The path is served by a registered package, not by the built-in resources.
    static bool IsFromPackage(std::string_view path);
    // The resource key of a package's asset; none when it starts with neither prefix.
    static std::optional<std::string> ResourceKeyOf(std::string_view assetName);

private:
    // The registered package and asset for the path; none when the path is not listed.
    static std::optional<std::pair<Package, std::string>> Listed(std::string_view path);
    static bool Refused(std::string_view path);
};

template <engine::packages::PackageAsset T>
std::shared_ptr<T> ResourcesEx::Load(std::string_view path) {
    if (Refused(path)) return nullptr;
    if (auto listed = Listed(path)) {
        return listed->first ? listed->first->template Load<T>(listed->second) : nullptr;
    }
    return engine::Resources::Load<T>(path);
}
