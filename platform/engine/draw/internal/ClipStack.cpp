/*
 * Narrows drawing to nested shapes by steering the renderer's clip rectangle and render target.
 * Reset must come before the first Push, because Box reads the top of clips_. Push shrinks the box
 * and, for a shape the box cannot express, redirects drawing into a layer; Pop undoes the newest
 * clip and hands its layer, if it has one, to Composite. Clips nest, so a shaped clip's layer is
 * on top of layers_ when it is popped.
 */
#include "engine/draw/internal/ClipStack.h"

#include <algorithm>

#include "engine/draw/internal/PixelRects.h"
#include "engine/log/Log.h"

namespace engine::draw::detail {
namespace {

// Rectangles that miss each other can leave a negative size in out: x from 0 to 10 against 20 to
// 30 gives a width of -10. Zeroing it makes a proper empty box.
SDL_Rect Intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{a.x, a.y, 0, 0};
    if (!SDL_IntersectRect(&a, &b, &out)) out.w = out.h = 0;
    return out;
}

// A texture the size of the output (a layer is as big, so the size holds while one is the
// target), made again when the window has changed size.
SDL_Texture* OutputSized(SDL_Renderer* renderer, SDL_Texture*& texture, int access) {
    int width = 0, height = 0, haveWidth = 0, haveHeight = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &haveWidth, &haveHeight);
    if (texture && (haveWidth != width || haveHeight != height)) {
        SDL_DestroyTexture(texture);
        texture = nullptr;
    }
    if (!texture) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, width, height);
        if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return texture;
}

}  // namespace

ClipStack::~ClipStack() {
    for (SDL_Texture* texture : textures_) SDL_DestroyTexture(texture);
    if (staging_) SDL_DestroyTexture(staging_);
}

void ClipStack::Reset(const SDL_Rect& canvas) {
    PopAll();
    clips_.assign(1, Clip{canvas});
    Apply();
}

void ClipStack::Apply() {
    SDL_RenderSetClipRect(renderer_, &Box());
}

SDL_Texture* ClipStack::LayerTexture(std::size_t depth) {
    if (textures_.size() <= depth) textures_.resize(depth + 1, nullptr);
    return OutputSized(renderer_, textures_[depth], SDL_TEXTUREACCESS_TARGET);
}

SDL_Texture* ClipStack::Staging() {
    return OutputSized(renderer_, staging_, SDL_TEXTUREACCESS_STREAMING);
}

void ClipStack::Push(const Rect& rect, const Affine& toOutput, const AlphaPlane* mask) {
    const SDL_Rect box = Intersection(Box(), Enclosing(Bounds(rect, toOutput)));
    SDL_Texture* layer = nullptr;
    // An upright rectangle is fully described by its box, and an empty box can show nothing, so
    // neither needs a layer.
    if (!(Upright(toOutput) && !mask) && !SDL_RectEmpty(&box)) {
        layer = SDL_RenderTargetSupported(renderer_) ? LayerTexture(layers_.size()) : nullptr;
        if (!layer && !warned_) {
            log::Warning("this renderer has no layers: turned and picture clips clip to their box");
            warned_ = true;
        }
    }
    if (!layer) {
        clips_.push_back({box});
        Apply();
        return;
    }
    // The current target is saved before the switch below. The mask is kept as a pointer and must
    // stay valid until the Pop.
    layers_.push_back({SDL_GetRenderTarget(renderer_), rect, toOutput.Inverse(), mask});
    clips_.push_back({box, static_cast<int>(layers_.size() - 1)});
    SDL_SetRenderTarget(renderer_, layer);
    Apply();
    // The texture may still hold an earlier use. Without blending the zeros overwrite it; blended,
    // clear pixels would change nothing.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void ClipStack::Pop() {
    if (clips_.size() <= 1) return;
    const Clip clip = clips_.back();
    clips_.pop_back();
    if (clip.layer < 0) {
        Apply();
        return;
    }
    const Layer layer = layers_.back();
    layers_.pop_back();
    // clips_ is already popped, so Apply inside Composite sets the outer clip's box.
    Composite(clip, layer);
}

void ClipStack::PopAll() {
    while (clips_.size() > 1) Pop();
}

// The layer holds colours multiplied by their alpha (blending onto clear pixels makes
// them so); they are divided back out for the plain alpha blend onto the target below.
void ClipStack::Composite(const Clip& clip, const Layer& layer) {
    const SDL_Rect& box = clip.box;
    pixels_.resize(static_cast<std::size_t>(box.w) * box.h);
    const int pitch = box.w * static_cast<int>(sizeof(Uint32));
    const bool read =
        SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), pitch) == 0;
    // Comes after the read, which needs the layer as target, and runs even if that read failed, so
    // later drawing reaches the right place.
    SDL_SetRenderTarget(renderer_, layer.previousTarget);
    Apply();
    SDL_Texture* staging = read ? Staging() : nullptr;
    if (!staging) return;
    const Affine& back = layer.fromOutput;
    const Rect& r = layer.rect;
    // One pixel to the right changes u and v by a constant: with back.a 1 and a width of 200, u
    // grows by 0.005. A rectangle without width or height holds u or v at -1, which drops every
    // pixel.
    const float uPerX = r.width != 0 ? back.a / r.width : 0, vPerX = r.height != 0 ? back.b / r.height : 0;
    for (int row = 0; row < box.h; ++row) {
        const Vector2 start = back.Apply({box.x + 0.5f, box.y + row + 0.5f});
        float u = r.width != 0 ? (start.x - r.x) / r.width : -1;
        float v = r.height != 0 ? (start.y - r.y) / r.height : -1;
        Uint32* pixel = pixels_.data() + static_cast<std::size_t>(row) * box.w;
        for (int column = 0; column < box.w; ++column, u += uPerX, v += vPerX, ++pixel) {
            const Uint32 alpha = *pixel >> 24;
            const bool inside =
                u >= 0 && u < 1 && v >= 0 && v < 1 && (!layer.mask || layer.mask->At(u, v) > 0);
            if (!inside || alpha == 0) {
                *pixel = 0;
                continue;
            }
            if (alpha == 255) continue;
            // Rounds to nearest: c 64 at alpha 128 gives (16320 + 64) / 128 = 128. The cap catches
            // a c slightly above alpha.
            const auto unmultiply = [alpha](Uint32 c) {
                return std::min<Uint32>(255, (c * 255 + alpha / 2) / alpha);
            };
            *pixel = (alpha << 24) | (unmultiply((*pixel >> 16) & 0xFF) << 16) |
                     (unmultiply((*pixel >> 8) & 0xFF) << 8) | unmultiply(*pixel & 0xFF);
        }
    }
    const SDL_Rect part{0, 0, box.w, box.h};
    SDL_UpdateTexture(staging, &part, pixels_.data(), pitch);
    SDL_RenderCopy(renderer_, staging, &part, &box);
}

}  // namespace engine::draw::detail
