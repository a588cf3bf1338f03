#pragma once
// Fonts: DejaVu Sans in four faces, opened once per face and pixel size and kept until the
// cache goes. Layout measures through it; draw backends render glyphs with the same fonts,
// so measured and drawn text agree. Needs no video device. A face that cannot be opened
// measures as zero width (and logs once), so text still lays out without fonts.
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>

struct _TTF_Font;  // SDL_ttf's font, for draw backends

namespace engine::text {

enum class FontFace { Regular, Bold, Italic, BoldItalic };

FontFace FaceFor(bool bold, bool italic);

struct FontMetrics {
    float ascent = 0;    // baseline to the top of the tallest glyph
    float descent = 0;   // baseline to the bottom, as a positive number
    float lineSkip = 0;  // distance between the baselines of two lines
};

class FontCache {
public:
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 512;  // bounds glyph memory whatever a <size> tag says

    explicit FontCache(std::filesystem::path folder = "/usr/share/fonts/truetype/dejavu");
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // Canvas size to the pixel size fonts are opened at: rounded and clamped.
    static int PixelSize(float size);

    FontMetrics Metrics(FontFace face, int pixelSize);
    float Width(FontFace face, int pixelSize, std::string_view utf8);
    // How many code points from the start of utf8 fit into maxWidth.
    int FitCharacters(FontFace face, int pixelSize, std::string_view utf8, float maxWidth);

    // The opened font, or null when the face cannot be opened.
    _TTF_Font* Handle(FontFace face, int pixelSize);

private:
    std::filesystem::path folder_;
    bool ready_ = false;
    std::map<std::pair<FontFace, int>, _TTF_Font*> fonts_;
};

}  // namespace engine::text
