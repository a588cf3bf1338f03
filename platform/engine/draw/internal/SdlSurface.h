#pragma once
// Internal: conversions between Images and SDL surfaces, shared by the draw backends.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/draw/Image.h"

namespace engine::draw::detail {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A copy of any surface as an RGBA Image; an empty Image when it cannot be converted.
Image ToImage(SDL_Surface* surface);

// A surface over the Image's bytes (no copy): valid while the Image lives unchanged.
SurfacePtr WrapImage(const Image& image);

// A write-only stream that appends to out; closing it frees it.
SDL_RWops* StringWriter(std::string& out);

void EnsureImageCodecs();  // SDL_image's PNG and JPEG support, started once

}  // namespace engine::draw::detail
