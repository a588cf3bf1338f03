#pragma once
// Internal: draws a DrawList onto any SDL renderer (a window's or a surface's). Keeps the
// textures it makes from pictures and text runs, and lets go of those not used for a while.
// Upright commands and turned plain fills use SDL's rectangle calls (a turned fill row by
// row); turned pictures and text, and triangle lists, go through SDL_RenderGeometry.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/Renderer.h"
#include "engine/draw/internal/CanvasTransform.h"
#include "engine/draw/internal/ClipStack.h"
#include "engine/draw/internal/OutlineRows.h"
#include "engine/draw/internal/TriangleBatch.h"

namespace engine::draw::detail {

class FramePainter {
public:
    FramePainter(SDL_Renderer* renderer, RenderResources resources);
    ~FramePainter();
    FramePainter(const FramePainter&) = delete;
    FramePainter& operator=(const FramePainter&) = delete;

    // Clears the whole output and draws the frame; the caller presents or reads it.
    void Paint(const DrawList& frame, CanvasSize canvas, const CanvasTransform& transform);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        const SDL_Surface* source = nullptr;  // the picture it was made from
        int width = 0, height = 0;
        std::uint64_t lastFrame = 0;
    };

    void Draw(const RectCommand& c);
    void Draw(const ImageCommand& c);
    void Draw(const TextCommand& c);
    void Draw(const TrianglesCommand& c);
    void Draw(const PushClipCommand& c);
    void Draw(const PopClipCommand&);
    void Draw(const PushAlphaCommand& c);
    void Draw(const PopAlphaCommand&);

    void FillRounded(const SDL_Rect& rect, float radius, SDL_Color color);
    void FillTurned(const Rect& rect, float radius, const Affine& toOutput, SDL_Color color);
    void FillRects(const SDL_Rect* rects, int count, SDL_Color color);
    // Part of a texture (source, texture pixels) over dest, which toOutput maps to output pixels.
    void Copy(CachedTexture& texture, const Rect& source, const Rect& dest, const Affine& toOutput,
              SDL_Color color);
    CachedTexture* CircleTexture(int radius);
    Affine ToOutput(const Affine& commandTransform) const { return output_ * commandTransform; }
    float Alpha() const { return alphas_.back(); }
    CachedTexture* PictureTexture(PictureHandle picture);
    CachedTexture* TextTexture(text::FontFace face, int pixelSize, const std::string& text);
    void EvictUnused();

    SDL_Renderer* renderer_;
    RenderResources resources_;
    Affine output_;  // canvas to output pixels
    ClipStack clips_;
    TriangleBatch batch_;
    std::vector<Vector2> outline_;  // a turned fill's, in output pixels
    OutlineRows rows_;
    std::vector<float> alphas_;
    std::unordered_map<std::uint32_t, CachedTexture> pictures_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::unordered_map<int, CachedTexture> circles_;  // by radius in output pixels
    std::uint64_t frame_ = 0;
};

}  // namespace engine::draw::detail
