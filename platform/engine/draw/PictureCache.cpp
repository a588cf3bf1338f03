/*
 * Decodes pictures once and hands out numbered handles to them. A load looks its key up first and
 * decodes only on a miss; Keep then stores the surface under a fresh id and the handle under the
 * key. Surfaces and alpha planes are found by id, so once Unload has erased an id, old handles
 * find nothing. The cache owns the surfaces and frees them on unload or destruction.
 */
#include "engine/draw/PictureCache.h"

#include <SDL_image.h>

#include <algorithm>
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

// Takes ownership of decoded. A null one is logged and its key stored with the empty handle, so
// later loads of that key neither decode nor log again.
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
    // The prefixes keep a path and a memory key with the same text apart.
    const std::string key = "file:" + file.string();
    if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
    return Keep(key, IMG_Load(file.c_str()));
}

PictureHandle PictureCache::LoadBytes(std::string_view key, std::string_view bytes) {
    const std::string fullKey = "bytes:" + std::string(key);
    if (auto it = byKey_.find(fullKey); it != byKey_.end()) return it->second;
    // The stream reads the caller's bytes in place, and decoding ends before this returns, so they
    // need to live only during the call. SDL takes the length as an int, hence the limit.
    SDL_RWops* source =
        bytes.size() <= INT_MAX ? SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())) : nullptr;
    return Keep(fullKey, source ? IMG_Load_RW(source, 1) : nullptr);
}

void PictureCache::Unload(PictureHandle picture) {
    if (picture == black_) return;
    const auto it = surfaces_.find(picture.id);
    if (it == surfaces_.end()) return;
    SDL_FreeSurface(it->second);
    surfaces_.erase(it);
    alphas_.erase(picture.id);
    // Forgetting the keys as well makes the next load decode again under a new id instead of
    // returning a dead handle.
    std::erase_if(byKey_, [&](const auto& entry) { return entry.second == picture; });
}

PictureHandle PictureCache::Black() {
    if (black_) return black_;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return {};
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 255));
    black_ = Keep("plain:black", surface);
    return black_;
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

// The pointer survives later insertions, as the map's elements do not move, but not the unloading
// of this picture.
const AlphaPlane* PictureCache::Alpha(PictureHandle picture) {
    if (auto it = alphas_.find(picture.id); it != alphas_.end()) return &it->second;
    SDL_Surface* surface = Surface(picture);
    if (!surface) return nullptr;
    const Image rgba = detail::ToImage(surface);
    AlphaPlane plane{rgba.width, rgba.height, std::vector<std::uint8_t>(rgba.rgba.size() / 4)};
    for (std::size_t i = 0; i < plane.alpha.size(); ++i) plane.alpha[i] = rgba.rgba[i * 4 + 3];
    return &alphas_.emplace(picture.id, std::move(plane)).first->second;
}

std::uint8_t AlphaPlane::At(float u, float v) const {
    // Written as a negated test so that NaN also gives 0.
    if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) return 0;
    // With width 4, u = 0.6 gives 2.4 and so column 2. The minimum catches a u just below 1 whose
    // product rounds up to width.
    const int px = std::min(static_cast<int>(u * width), width - 1);
    const int py = std::min(static_cast<int>(v * height), height - 1);
    return alpha[static_cast<std::size_t>(py) * width + px];
}

}  // namespace engine::draw
