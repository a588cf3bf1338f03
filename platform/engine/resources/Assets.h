#pragma once
// Resource types for kinds whose content the engine hands on without reading it: a
// picture for the drawing layer and a compiled script for the dialogue layer. Both
// come from the built-in resources (Resources::Load) and from asset packages alike.
// A picture is its encoded file (PNG or JPEG) with a key that names it in the
// drawing layer's picture cache, so a picture from a package needs no file.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/resources/Resources.h"

namespace engine {

struct PictureAsset {
    std::string key;        // unique per picture: the file's path, or "<package>:<asset name>"
    std::string bytes;      // the encoded file
    bool released = false;  // its package was unloaded with its objects: bytes are gone
};

struct CompiledScript {
    std::string bytes;  // the compiled program asset, for the dialogue layer to read
    bool released = false;
};

template <>
struct ResourceType<PictureAsset> {
    static constexpr ResourceKind kind = ResourceKind::Picture;
    static std::shared_ptr<PictureAsset> Load(const std::filesystem::path& file);
    static std::shared_ptr<PictureAsset> FromBytes(std::string bytes, const AssetOrigin& origin);
    static void Release(PictureAsset& picture);
};

template <>
struct ResourceType<CompiledScript> {
    static constexpr ResourceKind kind = ResourceKind::CompiledScript;
    static std::shared_ptr<CompiledScript> Load(const std::filesystem::path& file);
    static std::shared_ptr<CompiledScript> FromBytes(std::string bytes, const AssetOrigin& origin);
    static void Release(CompiledScript& script);
};

}  // namespace engine
