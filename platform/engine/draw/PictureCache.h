#pragma once
// Pictures decoded once (PNG and JPEG through SDL_image) and kept until unloaded. A handle
// names one decoded picture and is never reused, so a renderer notices an unloaded one.
// Loading the same path or key again gives the same handle; a picture that cannot be read
// gives the empty handle (also cached, so asking every frame stays cheap). Main thread only.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/draw/DrawList.h"

struct SDL_Surface;

namespace engine::draw {

struct PictureSize {
    int width = 0, height = 0;
};

// A picture's alpha, one byte a pixel, row by row from the top: what a mask tests.
struct AlphaPlane {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;

    // At texture coordinates (0 to 1 across and down), the nearest pixel; 0 outside.
    std::uint8_t At(float u, float v) const;
};

class PictureCache {
public:
    PictureCache();
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    PictureHandle LoadFile(const std::filesystem::path& file);
    // A picture held in memory (from an asset package), cached under key.
    PictureHandle LoadBytes(std::string_view key, std::string_view bytes);
    // Frees the picture; the shared black one stays.
    void Unload(PictureHandle picture);
    // One plain black picture for the whole cache, made on first use: what stands in for a
    // picture that cannot be found.
    PictureHandle Black();

    std::optional<PictureSize> Size(PictureHandle picture) const;
    SDL_Surface* Surface(PictureHandle picture) const;  // for draw backends; null when none
    // Made on first use and kept until the picture is unloaded; null when none.
    const AlphaPlane* Alpha(PictureHandle picture);

private:
    PictureHandle Keep(const std::string& key, SDL_Surface* decoded);

    std::unordered_map<std::string, PictureHandle> byKey_;
    std::unordered_map<std::uint32_t, SDL_Surface*> surfaces_;
    std::unordered_map<std::uint32_t, AlphaPlane> alphas_;
    std::uint32_t nextId_ = 1;
    PictureHandle black_;
};

}  // namespace engine::draw
