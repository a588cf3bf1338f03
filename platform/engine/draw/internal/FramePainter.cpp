/*
 * Paints a frame by replaying its commands in order, each mapped to output pixels through output_
 * and its own transform. Clip and alpha commands change the stacks that the drawing commands after
 * them read. Pictures, text runs and corner circles become textures on first use, stamped with the
 * frame that last used them, and Paint periodically drops the stale ones after the commands are
 * done.
 */
#include "engine/draw/internal/FramePainter.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/draw/internal/PixelRects.h"
#include "engine/draw/internal/SdlSurface.h"
#include "engine/text/Utf8.h"

namespace engine::draw::detail {
namespace {

constexpr std::uint64_t kTextTextureFrames = 120;     // a typed or changed label's old runs go soon
constexpr std::uint64_t kPictureTextureFrames = 600;  // pictures come back often; keep them longer
// Checking at intervals lets an entry outlive its limit a little: an unused text texture goes
// after 121 to 150 frames.
constexpr std::uint64_t kEvictEvery = 30;
constexpr float kMaxTextTextureWidth = 8192;  // output pixels

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(const Color& c, float alpha) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a * alpha)};
}

SDL_FRect ToSdl(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

// Valid just for maps that Upright accepts, since it ignores the b and c terms.
Rect MapUpright(const Affine& map, const Rect& r) {
    return {map.a * r.x + map.x, map.d * r.y + map.y, map.a * r.width, map.d * r.height};
}

Color Times(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

}  // namespace

FramePainter::FramePainter(SDL_Renderer* renderer, RenderResources resources)
    : renderer_(renderer), resources_(resources), clips_(renderer) {}

// The renderer must still exist here and while the members, clips_ among them, are destroyed
// afterwards.
FramePainter::~FramePainter() {
    for (auto& [id, cached] : pictures_) SDL_DestroyTexture(cached.texture);
    for (auto& [key, cached] : texts_) SDL_DestroyTexture(cached.texture);
    for (auto& [radius, cached] : circles_) SDL_DestroyTexture(cached.texture);
}

void FramePainter::Paint(const DrawList& frame, CanvasSize canvas, const CanvasTransform& transform) {
    // Raised before any drawing, because the caches stamp their entries with it.
    ++frame_;
    output_ = {transform.scale, 0, 0, transform.scale, transform.offsetX, transform.offsetY};
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // The canvas itself is the outermost clip, so nothing spills into the letterbox bars.
    clips_.Reset(Enclosing(
        transform.ToOutput({0, 0, static_cast<float>(canvas.width), static_cast<float>(canvas.height)})));
    // The base entry keeps Alpha valid when nothing has been pushed.
    alphas_.assign(1, 1.0f);
    for (const DrawCommand& command : frame.Commands()) {
        std::visit([this](const auto& c) { Draw(c); }, command);
    }
    // Clips left open may still be drawing into a layer; popping them blends it in and gives the
    // renderer its own target back before the caller presents.
    clips_.PopAll();
    if (frame_ % kEvictEvery == 0) EvictUnused();
}

void FramePainter::Draw(const PushClipCommand& c) {
    // When no mask plane is available the clip falls back to the rectangle alone.
    clips_.Push(c.rect, ToOutput(c.transform), c.mask ? resources_.pictures.Alpha(c.mask) : nullptr);
}

void FramePainter::Draw(const PopClipCommand&) {
    clips_.Pop();
}

void FramePainter::Draw(const PushAlphaCommand& c) {
    // Stores the product with the outer value, so Alpha needs just the top: 0.5 inside 0.5 is kept
    // as 0.25.
    alphas_.push_back(Alpha() * std::clamp(c.alpha, 0.0f, 1.0f));
}

void FramePainter::Draw(const PopAlphaCommand&) {
    // A surplus pop is ignored, as Alpha reads the back of the vector.
    if (alphas_.size() > 1) alphas_.pop_back();
}

void FramePainter::Draw(const RectCommand& c) {
    const SDL_Color color = ToSdl(c.color, Alpha());
    if (color.a == 0 || clips_.NothingShows()) return;
    const Affine toOutput = ToOutput(c.transform);
    if (!Upright(toOutput)) {
        FillTurned(c.rect, c.cornerRadius, toOutput, color);
        return;
    }
    const SDL_Rect rect = Snapped(MapUpright(toOutput, c.rect));
    if (c.cornerRadius > 0) {
        // The radius follows the vertical scale, so corners stay circular even if the width is
        // stretched differently.
        FillRounded(rect, c.cornerRadius * toOutput.d, color);
    } else {
        FillRects(&rect, 1, color);
    }
}

// One outline, its corners cut in short straight steps, filled row by row with plain
// rectangle fills: they neither overlap nor part, so transparent colours blend once.
void FramePainter::FillTurned(const Rect& rect, float radius, const Affine& toOutput, SDL_Color color) {
    const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) / 2);
    // The square root of the area scale serves as one length scale: a map that doubles both axes
    // has determinant 4 and gives 2.
    const float outputRadius = r * std::sqrt(std::abs(toOutput.Determinant()));
    // About one step per 4 pixels of radius: 20 gives 5 steps, 6 is raised to 2, and 100 is held
    // at 12. Square corners need a single point each.
    const int steps = r > 0 ? std::clamp(static_cast<int>(outputRadius / 4), 2, 12) : 0;
    outline_.clear();
    // Corners clockwise on a y-down screen from the top-left, each swept a quarter turn.
    const Vector2 centres[] = {{rect.x + r, rect.y + r},
                               {rect.x + rect.width - r, rect.y + r},
                               {rect.x + rect.width - r, rect.y + rect.height - r},
                               {rect.x + r, rect.y + rect.height - r}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int step = 0; step <= steps; ++step) {
            // With y pointing down, the top-left corner runs from pi (left) to 1.5 pi (up), and
            // each later corner starts a quarter turn further. The max avoids dividing by zero for
            // square corners.
            const float angle =
                std::numbers::pi_v<float> * (1 + corner * 0.5f + 0.5f * step / std::max(steps, 1));
            outline_.push_back(toOutput.Apply(
                {centres[corner].x + r * std::cos(angle), centres[corner].y + r * std::sin(angle)}));
            if (steps == 0) break;
        }
    }
    // Cover returns its own storage, which the next call overwrites, so the rows are used at once.
    const std::vector<SDL_Rect>& rows = rows_.Cover(outline_, clips_.Box());
    if (!rows.empty()) FillRects(rows.data(), static_cast<int>(rows.size()), color);
}

void FramePainter::Copy(CachedTexture& texture, const Rect& source, const Rect& dest, const Affine& toOutput,
                        SDL_Color color) {
    if (Upright(toOutput)) {
        // SDL_RenderCopyF takes a whole-pixel source even though its destination may be
        // fractional.
        const SDL_Rect src = Enclosing(source);
        const SDL_FRect out = ToSdl(MapUpright(toOutput, dest));
        // Modulation stays on the texture, and cached textures are shared between commands, so
        // both values are set before each copy.
        SDL_SetTextureColorMod(texture.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture.texture, color.a);
        SDL_RenderCopyF(renderer_, texture.texture, &src, &out);
        return;
    }
    const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
    // Texture coordinates run from 0 to 1, so pixel 64 of a 256-pixel-wide texture becomes 0.25.
    // The colour travels with the quad instead of the texture's modulation.
    batch_.AddQuad(dest, {source.x / w, source.y / h, source.width / w, source.height / h}, toOutput, color);
    batch_.Draw(renderer_, texture.texture);
}

// Three plain fills and four corners cut from a cached circle, all on whole pixels so that
// nothing overlaps or leaves a gap (which would show with transparent colours).
void FramePainter::FillRounded(const SDL_Rect& rect, float radius, SDL_Color color) {
    const int left = rect.x, top = rect.y, right = rect.x + rect.w, bottom = rect.y + rect.h;
    const int w = rect.w, h = rect.h;
    // Opposite corners may meet but not overlap: a 100 by 30 rectangle limits a radius of 20 to
    // 15.
    const int r = std::clamp(static_cast<int>(std::lround(radius)), 0, std::min(w, h) / 2);
    CachedTexture* circle = r > 0 ? CircleTexture(r) : nullptr;
    if (!circle) {
        FillRects(&rect, 1, color);
        return;
    }
    // For 100 by 40 with r 10 these are a middle column of 80 by 40 and two side strips of 10 by
    // 20, leaving four 10 by 10 corners.
    const SDL_Rect body[] = {
        {left + r, top, w - 2 * r, h}, {left, top + r, r, h - 2 * r}, {right - r, top + r, r, h - 2 * r}};
    FillRects(body, 3, color);
    SDL_SetTextureColorMod(circle->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(circle->texture, color.a);
    const SDL_Rect quadrants[][2] = {{{0, 0, r, r}, {left, top, r, r}},
                                     {{r, 0, r, r}, {right - r, top, r, r}},
                                     {{0, r, r, r}, {left, bottom - r, r, r}},
                                     {{r, r, r, r}, {right - r, bottom - r, r, r}}};
    for (const auto& [src, dst] : quadrants) SDL_RenderCopy(renderer_, circle->texture, &src, &dst);
}

void FramePainter::FillRects(const SDL_Rect* rects, int count, SDL_Color color) {
    // Opaque fills skip blending: the software renderer then fills memory directly.
    SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRects(renderer_, rects, count);
    // Triangle lists without a picture blend by the renderer's own mode, so it must not stay at
    // NONE.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// A white disc of radius r in a 2r square, its edge smoothed over one pixel.
FramePainter::CachedTexture* FramePainter::CircleTexture(int r) {
    auto it = circles_.find(r);
    if (it == circles_.end()) {
        SurfacePtr disc(SDL_CreateRGBSurfaceWithFormat(0, 2 * r, 2 * r, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!disc) return nullptr;
        for (int y = 0; y < 2 * r; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(disc->pixels) + y * disc->pitch);
            for (int x = 0; x < 2 * r; ++x) {
                // Measured from the pixel's middle to the disc's centre at (r, r). With r 10, a
                // distance of 9.5 or less is opaque, 10 gives alpha 128, and 10.5 or more is
                // clear.
                const float distance = std::hypot(x + 0.5f - r, y + 0.5f - r);
                const auto alpha =
                    static_cast<Uint32>(std::lround(std::clamp(r - distance + 0.5f, 0.0f, 1.0f) * 255));
                // White lets colour modulation tint the disc to any colour, so one texture per
                // radius is enough.
                row[x] = (alpha << 24) | 0x00FFFFFF;
            }
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, disc.get());
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        it = circles_.emplace(r, CachedTexture{texture, nullptr, 2 * r, 2 * r}).first;
    }
    it->second.lastFrame = frame_;
    return &it->second;
}

void FramePainter::Draw(const ImageCommand& c) {
    if (clips_.NothingShows()) return;
    const float fill = std::clamp(c.fillAmount, 0.0f, 1.0f);
    CachedTexture* picture = c.picture ? PictureTexture(c.picture) : nullptr;
    Rect dest = c.rect;
    Rect source{0, 0, 0, 0};
    if (picture) {
        source = c.source.value_or(
            Rect{0, 0, static_cast<float>(picture->width), static_cast<float>(picture->height)});
        if (c.preserveAspect && source.width > 0 && source.height > 0 && dest.width > 0 && dest.height > 0) {
            // The smaller ratio fits both sides: a 200 by 100 source in a 100 by 100 rectangle
            // gets scale 0.5 and is drawn 100 by 50, moved down 25.
            const float scale = std::min(dest.width / source.width, dest.height / source.height);
            const float w = source.width * scale, h = source.height * scale;
            dest = {dest.x + (dest.width - w) / 2, dest.y + (dest.height - h) / 2, w, h};
        }
    }
    // Destination and source shrink by the same fraction, so a partial fill uncovers the picture
    // rather than squeezing it. The other branch fills from the bottom: at 0.25, a height of 100
    // starts 75 lower and is 25 high.
    if (c.fillMethod == FillMethod::Horizontal) {
        dest.width *= fill;
        source.width *= fill;
    } else {
        dest.y += dest.height * (1 - fill);
        dest.height *= fill;
        source.y += source.height * (1 - fill);
        source.height *= fill;
    }
    // With no picture, or one that gives no texture, the tint fills the rectangle, still cut by
    // the fill amount.
    if (!picture) {
        Draw(RectCommand{dest, c.tint, 0, c.transform});
        return;
    }
    const SDL_Color tint = ToSdl(c.tint, Alpha());
    if (tint.a == 0 || picture->width <= 0 || picture->height <= 0) return;
    Copy(*picture, source, dest, ToOutput(c.transform), tint);
}

void FramePainter::Draw(const TextCommand& c) {
    if (!c.layout || clips_.NothingShows()) return;
    const Affine toOutput = ToOutput(c.transform);
    // Glyphs are made at their size on the output, then turned or stretched as a whole.
    const float scale = Upright(toOutput) ? toOutput.d : toOutput.YAxisLength();
    if (scale <= 0) return;
    for (const text::PlacedRun& run : c.layout->runs) {
        // Stopping here relies on the runs being ordered by their first character.
        if (run.firstCharacter >= c.visibleCharacters) break;
        const int pixelSize = text::FontCache::PixelSize(run.pixelSize * scale);
        TTF_Font* font = resources_.fonts.Handle(run.face, pixelSize);
        CachedTexture* texture = font ? TextTexture(run.face, pixelSize, run.text) : nullptr;
        if (!texture) continue;
        // A run cut by the typing effect shows the left part of its texture.
        int shownWidth = texture->width;
        const int shown = c.visibleCharacters - run.firstCharacter;
        if (shown < run.characterCount) {
            // The full text can measure wider than its texture, which is cut at
            // kMaxTextTextureWidth, so the texture's width is the upper limit.
            shownWidth = std::min(
                shownWidth,
                static_cast<int>(resources_.fonts.Width(
                    run.face, pixelSize, run.text.substr(0, text::utf8::PrefixBytes(run.text, shown)))));
        }
        // A run's own colour replaces the label's, but its alpha is still multiplied by the
        // label's, so coloured runs fade along with the rest.
        const Color color =
            run.color ? Color{run.color->r, run.color->g, run.color->b, run.color->a * c.color.a} : c.color;
        const SDL_Color sdl = ToSdl(color, Alpha());
        if (sdl.a == 0 || shownWidth <= 0) continue;
        // The texture's size and the font's ascent are in output pixels, and dividing by scale
        // brings them back to the command's units. With baseline 40, ascent 30 and scale 2 the top
        // lies 25 below the rectangle's.
        const Rect dest{c.rect.x + run.x, c.rect.y + run.baseline - TTF_FontAscent(font) / scale,
                        shownWidth / scale, texture->height / scale};
        Copy(*texture, {0, 0, static_cast<float>(shownWidth), static_cast<float>(texture->height)}, dest,
             toOutput, sdl);
    }
}

void FramePainter::Draw(const TrianglesCommand& c) {
    if (!c.mesh || c.mesh->indices.size() < 3 || clips_.NothingShows()) return;
    CachedTexture* picture = c.picture ? PictureTexture(c.picture) : nullptr;
    if (c.picture && !picture) return;  // a picture that cannot be read shows nothing, not colours
    const Affine toOutput = ToOutput(c.transform);
    const auto& vertices = c.mesh->vertices;
    batch_.vertices.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        const Vector2 p = toOutput.Apply(v.position);
        // Indices are copied unchanged further down, so the batch must be empty when the first
        // vertex goes in.
        batch_.vertices.push_back({{p.x, p.y}, ToSdl(Times(v.color, c.tint), Alpha()), {v.uv.x, v.uv.y}});
    }
    const auto& indices = c.mesh->indices;
    // Leftover indices that make no full triangle are ignored: 8 become 6.
    const std::size_t whole = indices.size() / 3 * 3;
    const auto vertexCount = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i < whole; i += 3) {
        const int a = indices[i], b = indices[i + 1], d = indices[i + 2];
        if (a < 0 || b < 0 || d < 0 || a >= vertexCount || b >= vertexCount || d >= vertexCount) continue;
        batch_.indices.insert(batch_.indices.end(), {a, b, d});
    }
    batch_.Draw(renderer_, picture ? picture->texture : nullptr);
    batch_.vertices.clear();  // when every triangle was dropped
}

FramePainter::CachedTexture* FramePainter::PictureTexture(PictureHandle picture) {
    SDL_Surface* surface = resources_.pictures.Surface(picture);
    auto it = pictures_.find(picture.id);
    // A different surface means the texture shows outdated pixels. A null surface also lands here,
    // so a picture that is gone loses its texture too.
    if (it != pictures_.end() && it->second.source != surface) {
        SDL_DestroyTexture(it->second.texture);
        pictures_.erase(it);
        it = pictures_.end();
    }
    if (!surface) return nullptr;
    if (it == pictures_.end()) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        it = pictures_.emplace(picture.id, CachedTexture{texture, surface, surface->w, surface->h}).first;
    }
    it->second.lastFrame = frame_;
    // Points into the map; unordered_map keeps elements in place when others are added, so it
    // holds until the entry is erased.
    return &it->second;
}

FramePainter::CachedTexture* FramePainter::TextTexture(text::FontFace face, int pixelSize,
                                                       const std::string& text) {
    if (text.empty()) return nullptr;
    // The text comes last, so colons inside it cannot make two keys alike. Colour is left out
    // because the glyphs are white and tinted when copied.
    std::string key = std::to_string(static_cast<int>(face)) + ':' + std::to_string(pixelSize) + ':' + text;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* font = resources_.fonts.Handle(face, pixelSize);
        // A very long unwrapped line would ask for a huge surface; what lies beyond this is off screen
        // anyway.
        std::string shown = text;
        if (resources_.fonts.Width(face, pixelSize, text) > kMaxTextTextureWidth) {
            const int fit = resources_.fonts.FitCharacters(face, pixelSize, text, kMaxTextTextureWidth);
            // At least one character is kept, so the string handed to SDL_ttf is not empty. The
            // key still holds the full text, so the shortened texture is found again.
            shown.resize(text::utf8::PrefixBytes(text, std::max(fit, 1)));
        }
        SurfacePtr glyphs(TTF_RenderUTF8_Blended(font, shown.c_str(), SDL_Color{255, 255, 255, 255}));
        if (!glyphs) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, glyphs.get());
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        it = texts_.emplace(std::move(key), CachedTexture{texture, nullptr, glyphs->w, glyphs->h}).first;
    }
    it->second.lastFrame = frame_;
    return &it->second;
}

void FramePainter::EvictUnused() {
    auto evict = [this](auto& cache, std::uint64_t frames) {
        std::erase_if(cache, [&](auto& entry) {
            if (frame_ - entry.second.lastFrame <= frames) return false;
            // The cache entry does not own its texture, so it is destroyed before the entry goes.
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    };
    evict(pictures_, kPictureTextureFrames);
    evict(texts_, kTextTextureFrames);
    evict(circles_, kTextTextureFrames);
}

}  // namespace engine::draw::detail
