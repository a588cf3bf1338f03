/*
 * Opens fonts on demand and answers text measurements from them. Metrics, Width and FitCharacters
 * all get their font from Handle, which keeps one entry per face and clamped pixel size. A null
 * entry records a font that could not be opened, and the measuring methods then return zeros. The
 * cache owns the fonts, so a handle is valid only as long as the cache.
 */
#include "engine/text/FontCache.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log/Log.h"
#include "engine/log/LogOnce.h"

namespace engine::text {
namespace {

const char* FileName(FontFace face) {
    switch (face) {
        case FontFace::Regular:
            return "DejaVuSans.ttf";
        case FontFace::Bold:
            return "DejaVuSans-Bold.ttf";
        case FontFace::Italic:
            return "DejaVuSans-Oblique.ttf";
        case FontFace::BoldItalic:
            return "DejaVuSans-BoldOblique.ttf";
    }
    // Reached only by a value that is none of the enumerators.
    return "DejaVuSans.ttf";
}

}  // namespace

FontFace FaceFor(bool bold, bool italic) {
    if (bold) return italic ? FontFace::BoldItalic : FontFace::Bold;
    return italic ? FontFace::Italic : FontFace::Regular;
}

FontCache::FontCache(std::filesystem::path folder) : folder_(std::move(folder)) {
    ready_ = TTF_Init() == 0;
    if (!ready_) log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
}

FontCache::~FontCache() {
    // Fonts are closed before TTF_Quit, which must not come first. TTF_Quit runs only to match a
    // TTF_Init that succeeded.
    for (auto& [key, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
    if (ready_) TTF_Quit();
}

int FontCache::PixelSize(float size) {
    if (!std::isfinite(size)) return kMinPixelSize;
    // The inner clamp keeps the rounded value within int. 12.5 becomes 13, 0.3 becomes 1 and 9000
    // becomes 512; NaN and both infinities have already returned the minimum.
    return std::clamp(static_cast<int>(std::lround(std::clamp(size, -1e6f, 1e6f))), kMinPixelSize,
                      kMaxPixelSize);
}

_TTF_Font* FontCache::Handle(FontFace face, int pixelSize) {
    // Clamped before the key is made, so sizes 600 and 512 share one entry.
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const auto key = std::make_pair(face, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (ready_) font = TTF_OpenFont((folder_ / FileName(face)).c_str(), pixelSize);
    // Each size of a missing face would report it again, and layout meets many.
    if (!font) {
        log::ErrorOnce("cannot open font " + (folder_ / FileName(face)).string() +
                       "; text is drawn without it");
    }
    // A null is stored too, so a font that failed is not opened again on each call.
    fonts_.emplace(key, font);
    return font;
}

FontMetrics FontCache::Metrics(FontFace face, int pixelSize) {
    TTF_Font* font = Handle(face, pixelSize);
    if (!font) return {};
    // SDL_ttf gives the descent as a negative number below the baseline, so -4 becomes 4 here.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

float FontCache::Width(FontFace face, int pixelSize, std::string_view utf8) {
    TTF_Font* font = Handle(face, pixelSize);
    if (!font || utf8.empty()) return 0;
    int width = 0, height = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise, hence the copy.
    if (TTF_SizeUTF8(font, std::string(utf8).c_str(), &width, &height) != 0) return 0;
    return static_cast<float>(width);
}

int FontCache::FitCharacters(FontFace face, int pixelSize, std::string_view utf8, float maxWidth) {
    TTF_Font* font = Handle(face, pixelSize);
    if (!font || utf8.empty()) return 0;
    int extent = 0, count = 0;
    // Rounded down to whole pixels, so 99.7 allows 99. A negative width counts as 0, and the upper
    // bound keeps the cast within int.
    const int limit = static_cast<int>(std::floor(std::clamp(maxWidth, 0.0f, 1e9f)));
    if (TTF_MeasureUTF8(font, std::string(utf8).c_str(), limit, &extent, &count) != 0) return 0;
    return count;
}

}  // namespace engine::text
