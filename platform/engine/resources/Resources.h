#pragma once
// Resources: the built-in resources under one root folder, which the build stages
// beside the binary. A resource is found by its path without extension and its
// kind, case-insensitively ("popups/popupin" finds "Popups/PopupIn.clip.json").
// Paths are checked first: "..", absolute paths, backslashes and NUL are refused.
// Typed loads are cached for the life of the engine: Load<T> answers the same
// object every time, so code may change a loaded template and later copies follow.
//
// A type becomes loadable by specialising ResourceType (see Template.h):
//   template <> struct engine::ResourceType<Picture> {
//       static constexpr ResourceKind kind = ResourceKind::Picture;
//       static std::shared_ptr<Picture> Load(const std::filesystem::path& file);
//       // Optional: from bytes in memory, which asset packages need.
//       static std::shared_ptr<Picture> FromBytes(std::string bytes, const AssetOrigin& origin);
//       // Optional: what unloading a package with its objects does to one taken from it.
//       static void Release(Picture& picture);
//   };
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/resources/ResourceKind.h"

namespace engine {

template <class T>
struct ResourceType;

// Where bytes handed to ResourceType<T>::FromBytes came from.
struct AssetOrigin {
    std::string key;   // unique among every asset ever loaded: "<package>:<asset name>"
    std::string name;  // what objects made from it are called: the file stem, original case
};

class Resources {
public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // MARIVANE_RESOURCES when set, else <exe dir>/resources, else <exe dir>/../resources.
    static std::filesystem::path DefaultRoot();

    // The file of a resource, or none (unknown, or the path was refused).
    static std::optional<std::filesystem::path> Find(std::string_view path, ResourceKind kind);
    static std::optional<std::string> LoadText(std::string_view path);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path);
};

namespace detail {
std::string ResourceCacheKey(ResourceKind kind, std::string_view path);
std::shared_ptr<void> CachedResource(const std::string& key);
void StoreResource(const std::string& key, std::shared_ptr<void> resource);
// Drops every cache entry the test picks, by its key and object.
void ForgetResources(const std::function<bool(const std::string& key, const void* resource)>& picks);
bool BeginLoading(const std::string& key);  // false while the same resource is loading (a cycle)
void EndLoading(const std::string& key);
}  // namespace detail

template <class T>
std::shared_ptr<T> Resources::Load(std::string_view path) {
    constexpr ResourceKind kind = ResourceType<T>::kind;
    // Several types may read one kind (a picture as its bytes or decoded): each has its own entry.
    const std::string key = detail::ResourceCacheKey(kind, path) + ":" + typeid(T).name();
    if (auto cached = detail::CachedResource(key)) return std::static_pointer_cast<T>(cached);
    const auto file = Find(path, kind);
    if (!file || !detail::BeginLoading(key)) return nullptr;
    std::shared_ptr<T> loaded = ResourceType<T>::Load(*file);
    detail::EndLoading(key);
    if (loaded) detail::StoreResource(key, loaded);
    return loaded;
}

}  // namespace engine
