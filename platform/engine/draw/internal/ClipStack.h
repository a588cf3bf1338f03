#pragma once
// Internal: the painter's clips. An upright rectangle is SDL's clip rectangle, intersected
// with the ones outside it. A turned rectangle or a mask picture cannot be one: what it
// holds is drawn into a layer (a target texture the size of the output, cleared within
// the clip's box), and at its pop the layer's pixels outside the shape are dropped and the
// rest blended onto whatever was drawn before. Layers nest; each depth keeps its texture.
#include <SDL.h>

#include <vector>

#include "engine/draw/DrawList.h"
#include "engine/draw/PictureCache.h"

namespace engine::draw::detail {

class ClipStack {
public:
    explicit ClipStack(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~ClipStack();
    ClipStack(const ClipStack&) = delete;
    ClipStack& operator=(const ClipStack&) = delete;

    // A new frame with only the outermost clip (the canvas on the output).
    void Reset(const SDL_Rect& canvas);
    // rect in the space toOutput maps to output pixels; mask may be null.
    void Push(const Rect& rect, const Affine& toOutput, const AlphaPlane* mask);
    void Pop();                                                // the outermost clip stays
    void PopAll();                                             // what is still pushed at the end of the frame
    const SDL_Rect& Box() const { return clips_.back().box; }  // nothing shows outside it
    bool NothingShows() const { return SDL_RectEmpty(&Box()); }

private:
    struct Clip {
        SDL_Rect box;    // output pixels
        int layer = -1;  // the layer this clip draws into, if it is shaped
    };
    struct Layer {
        SDL_Texture* previousTarget = nullptr;
        Rect rect;
        Affine fromOutput;  // output pixels back to rect's space
        const AlphaPlane* mask = nullptr;
    };

    void Apply();
    SDL_Texture* LayerTexture(std::size_t depth);
    SDL_Texture* Staging();
    void Composite(const Clip& clip, const Layer& layer);

    SDL_Renderer* renderer_;
    std::vector<Clip> clips_;
    std::vector<Layer> layers_;
    std::vector<SDL_Texture*> textures_;  // by depth
    SDL_Texture* staging_ = nullptr;
    std::vector<Uint32> pixels_;
    bool warned_ = false;
};

}  // namespace engine::draw::detail
