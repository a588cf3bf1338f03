/*
 * Wraps the raw content of pictures and compiled scripts, read from a file or handed over in
 * memory, as shared assets without decoding it. A file that cannot be read gives null, not an
 * empty asset. Releasing changes the asset in place, so code still holding it sees the bytes gone
 * and the flag set.
 */
#include "engine/resources/Assets.h"

#include "engine/files/AtomicFile.h"

namespace engine {

std::shared_ptr<PictureAsset> ResourceType<PictureAsset>::Load(const std::filesystem::path& file) {
    auto bytes = files::ReadWholeFile(file);
    if (!bytes) return nullptr;
    return std::make_shared<PictureAsset>(PictureAsset{file.string(), std::move(*bytes)});
}

std::shared_ptr<PictureAsset> ResourceType<PictureAsset>::FromBytes(std::string bytes,
                                                                    const AssetOrigin& origin) {
    // The origin's key stands in for the file path that Load uses, since there is no file here.
    return std::make_shared<PictureAsset>(PictureAsset{origin.key, std::move(bytes)});
}

void ResourceType<PictureAsset>::Release(PictureAsset& picture) {
    picture.bytes = {};
    picture.released = true;
}

std::shared_ptr<CompiledScript> ResourceType<CompiledScript>::Load(const std::filesystem::path& file) {
    auto bytes = files::ReadWholeFile(file);
    if (!bytes) return nullptr;
    return std::make_shared<CompiledScript>(CompiledScript{std::move(*bytes)});
}

std::shared_ptr<CompiledScript> ResourceType<CompiledScript>::FromBytes(std::string bytes,
                                                                        const AssetOrigin&) {
    return std::make_shared<CompiledScript>(CompiledScript{std::move(bytes)});
}

void ResourceType<CompiledScript>::Release(CompiledScript& script) {
    script.bytes = {};
    script.released = true;
}

}  // namespace engine
