/*
 * Moves pictures between files, encoded bytes and plain RGBA memory, with SDL surfaces as the step
 * in between. Reading decodes a file to a surface and copies it into an Image that owns its
 * pixels. Writing goes the other way: the format is chosen from the file name, the pixels are
 * wrapped as a surface without a copy, SDL_image encodes into a string, and that string is written
 * atomically. The helpers in detail also serve the picture cache and the offscreen renderer.
 */
#include "engine/draw/Image.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "engine/draw/internal/SdlSurface.h"
#include "engine/files/AtomicFile.h"
#include "engine/log/Log.h"

namespace engine::draw {
namespace detail {

// The static's initialiser runs once per process, so callers may repeat this freely. A codec that
// fails to start is logged that one time and the program carries on.
void EnsureImageCodecs() {
    static const bool started = [] {
        const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
        if ((IMG_Init(wanted) & wanted) != wanted)
            log::Warning(std::string("picture codecs: ") + IMG_GetError());
        return true;
    }();
    (void)started;
}

// Copies the pixels, so the surface stays the caller's and may be freed afterwards. A null surface
// or a failed conversion gives an empty Image.
Image ToImage(SDL_Surface* surface) {
    if (!surface) return {};
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return {};
    Image image{rgba->w, rgba->h, std::vector<std::uint8_t>(static_cast<std::size_t>(rgba->w) * rgba->h * 4)};
    SDL_LockSurface(rgba.get());
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // A surface row can be padded, so the source steps by pitch while the packed destination steps
    // by width * 4.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.rgba.data() + y * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    }
    SDL_UnlockSurface(rgba.get());
    return image;
}

// An SDL stream that appends to out, which must outlive it. Nothing but the stream's close
// callback frees it, so whoever receives it has to close it.
SDL_RWops* StringWriter(std::string& out) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &out;
    rw->size = [](SDL_RWops* self) {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Writes always append, so the position is always the end: asking for the current position or
    // the end with offset 0 answers the size, and real seeks fail.
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// The surface borrows the Image's pixels, so the Image must stay alive and unresized while it is
// in use. The const_cast is there because SDL takes a mutable pointer; encoding only reads them.
SurfacePtr WrapImage(const Image& image) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                         image.width, image.height, 32, image.width * 4,
                                                         SDL_PIXELFORMAT_RGBA32));
}

}  // namespace detail

// In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92. Nothing is
// range-checked.
std::array<std::uint8_t, 4> Image::Pixel(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]};
}

std::optional<ImageFormat> ImageFormatFor(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png") return ImageFormat::Png;
    if (extension == ".jpg" || extension == ".jpeg") return ImageFormat::Jpeg;
    return std::nullopt;
}

std::optional<std::string> EncodeImage(const Image& image, ImageFormat format) {
    // The surface made below trusts width and height, so a buffer of another length would be read
    // past its end.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
        return std::nullopt;
    }
    detail::EnsureImageCodecs();
    detail::SurfacePtr surface = detail::WrapImage(image);
    std::string bytes;
    SDL_RWops* sink = surface ? detail::StringWriter(bytes) : nullptr;
    if (!sink) return std::nullopt;
    // The argument 1 makes SDL_image close the sink, which frees it, so it must not be touched
    // after this call.
    const int failed = format == ImageFormat::Png ? IMG_SavePNG_RW(surface.get(), sink, 1)
                                                  : IMG_SaveJPG_RW(surface.get(), sink, 1, 90);
    if (failed != 0 || bytes.empty()) {
        log::Error(std::string("cannot encode a picture: ") + IMG_GetError());
        return std::nullopt;
    }
    return bytes;
}

std::optional<Image> ReadImageFile(const std::filesystem::path& file) {
    detail::EnsureImageCodecs();
    detail::SurfacePtr surface(IMG_Load(file.c_str()));
    if (!surface) return std::nullopt;
    Image image = detail::ToImage(surface.get());
    if (image.rgba.empty()) return std::nullopt;
    return image;
}

bool WriteImageFile(const Image& image, const std::filesystem::path& file) {
    // Settled before encoding, so a wrong name costs no work and leaves the disk alone.
    const auto format = ImageFormatFor(file);
    if (!format) {
        log::Warning("a picture file needs a .png, .jpg or .jpeg name: " + file.string());
        return false;
    }
    const auto bytes = EncodeImage(image, *format);
    return bytes && files::WriteFileAtomically(file, *bytes);
}

}  // namespace engine::draw
