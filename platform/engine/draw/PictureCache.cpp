#include "engine/draw/PictureCache.h"

#include <SDL_image.h>

#include <climits>

#include "engine/draw/internal/SdlSurface.h"
#include "engine/log/Log.h"

namespace engine::draw {

PictureCache::PictureCache() {
    detail::EnsureImageCodecs();
}

PictureCache::~PictureCache() {
    for (auto& [id, surface] : surfaces_) SDL_FreeSurface(surface);
}

PictureHandle PictureCache::Keep(const std::string& key, SDL_Surface* decoded) {
    PictureHandle handle;
    if (decoded) {
        handle.id = nextId_++;
        surfaces_.emplace(handle.id, decoded);
    } else {
        log::Warning("cannot read picture " + key + ": " + IMG_GetError());
    }
    byKey_[key] = handle;
    return handle;
}

PictureHandle PictureCache::LoadFile(const std::filesystem::path& file) {
    const std::string key = "file:" + file.string();
    if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
    return Keep(key, IMG_Load(file.c_str()));
}

PictureHandle PictureCache::LoadBytes(std::string_view key, std::string_view bytes) {
    const std::string fullKey = "bytes:" + std::string(key);
    if (auto it = byKey_.find(fullKey); it != byKey_.end()) return it->second;
    SDL_RWops* source =
        bytes.size() <= INT_MAX ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    return Keep(fullKey, source ? IMG_Load_RW(source, 1) : nullptr);
}

void PictureCache::Unload(PictureHandle picture) {
    const auto it = surfaces_.find(picture.id);
    if (it == surfaces_.end()) return;
    SDL_FreeSurface(it->second);
    surfaces_.erase(it);
    std::erase_if(byKey_, [&](const auto& entry) { return entry.second == picture; });
}

std::optional<PictureSize> PictureCache::Size(PictureHandle picture) const {
    SDL_Surface* surface = Surface(picture);
    if (!surface) return std::nullopt;
    return PictureSize{surface->w, surface->h};
}

SDL_Surface* PictureCache::Surface(PictureHandle picture) const {
    const auto it = surfaces_.find(picture.id);
    return it == surfaces_.end() ? nullptr : it->second;
}

}  // namespace engine::draw
