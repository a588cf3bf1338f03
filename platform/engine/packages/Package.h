#pragma once
// Package: an asset package open for reading. A package is a zip file whose entries
// are the assets, named like project paths in lower case
// ("assets/1 marivane/resources/popups/popupstore.json"); an entry's comment keeps
// the source file's name in its original case, which names the objects made from it.
// AssetNames lists the assets in package order.
//
// A load checks the asked kind against the asset's extension (a template is ".json",
// a picture ".png"...), so asking for the wrong type gives nothing. Typed loads are
// kept: the same asset gives the same object until the package is unloaded.
//
// Unload(false) closes the package and leaves what was taken from it alone.
// Unload(true) also releases the objects taken from it whose type can be released
// (pictures and compiled scripts drop their bytes); templates stay whole, since
// their copies in the world never depend on them. After Unload every load gives
// nothing. LoadedPackages() lists every package still open. Main thread only.
//
// An entry's declared size comes from outside: an asset that claims more than its
// archive could expand to (MaxExpansion times the archive's size) or more than
// MaxAssetBytes reads as damaged, before anything is allocated for it.
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/Resources.h"

struct zip;

namespace engine::packages {

template <class T>
concept PackageAsset = requires(std::string bytes, const AssetOrigin& origin) {
    { ResourceType<T>::FromBytes(std::move(bytes), origin) } -> std::convertible_to<std::shared_ptr<T>>;
};

class Package : public std::enable_shared_from_this<Package> {
public:
    static constexpr std::uint64_t MaxExpansion = 1100;  // deflate expands at most about 1032 times
    static constexpr std::uint64_t MaxAssetBytes = 256 << 20;

    // From a file, which is read as needed; nothing, with the reason in `error`, when
    // it is not a zip file. The cache opens its own files, which it checked when
    // storing them, this way.
    static std::shared_ptr<Package> OpenFile(const std::filesystem::path& file, std::string name,
                                             std::string* error = nullptr);
    // From bytes in memory, which the package keeps; the zip structure is checked in full.
    static std::shared_ptr<Package> OpenBytes(std::string bytes, std::string name,
                                              std::string* error = nullptr);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return archive_ != nullptr; }
    const std::vector<std::string>& AssetNames() const { return names_; }  // empty once unloaded
    bool Contains(std::string_view assetName) const;

    std::optional<std::string> LoadText(std::string_view assetName) const;
    // Any bytes kind, compiled scripts too; the same form as Resources::LoadBytes.
    std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view assetName) const;
    template <PackageAsset T>
    std::shared_ptr<T> Load(std::string_view assetName);

    void Unload(bool releaseTakenObjects);

private:
    using Releaser = void (*)(void*);
    struct Taken {
        std::shared_ptr<void> object;
        Releaser release;  // null when the type cannot be released
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Package(std::string name, std::string memory, std::uint64_t archiveBytes);
    void Attach(zip* archive);  // takes the open archive over and lists its assets
    std::optional<std::string> Read(std::string_view assetName, ResourceKind kind) const;
    AssetOrigin OriginOf(std::string_view assetName) const;
    std::shared_ptr<void> FindTaken(ResourceKind kind, std::string_view assetName) const;
    void Keep(ResourceKind kind, std::string_view assetName, Taken taken);
    template <class T>
    static constexpr Releaser ReleaserOf();

    zip* archive_ = nullptr;
    std::string name_;
    std::string memory_;  // the zip's bytes when it was opened from memory
    std::uint64_t archiveBytes_;
    std::vector<std::string> names_;
    std::unordered_map<std::string, std::uint64_t, NameHash, std::equal_to<>> indexByName_;
    std::unordered_map<std::string, Taken> taken_;
};

// Every package that is open, in the order they were opened.
std::vector<std::shared_ptr<Package>> LoadedPackages();

// ---- template definitions ----

template <class T>
constexpr Package::Releaser Package::ReleaserOf() {
    if constexpr (requires(T & asset) { ResourceType<T>::Release(asset); }) {
        return [](void* asset) { ResourceType<T>::Release(*static_cast<T*>(asset)); };
    } else {
        return nullptr;
    }
}

template <PackageAsset T>
std::shared_ptr<T> Package::Load(std::string_view assetName) {
    constexpr ResourceKind kind = ResourceType<T>::kind;
    if (auto taken = FindTaken(kind, assetName)) return std::static_pointer_cast<T>(taken);
    auto bytes = Read(assetName, kind);
    if (!bytes) return nullptr;
    std::shared_ptr<T> asset = ResourceType<T>::FromBytes(std::move(*bytes), OriginOf(assetName));
    if (asset) Keep(kind, assetName, {asset, ReleaserOf<T>()});
    return asset;
}

}  // namespace engine::packages
