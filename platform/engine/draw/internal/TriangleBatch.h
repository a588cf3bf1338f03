#pragma once
// Internal: output-pixel triangles gathered for one SDL_RenderGeometry call; a rectangle
// under a turning map becomes four, around its middle. (SDL's software renderer takes two
// triangles that make an upright rectangle for a plain picture copy and loses a quarter
// turn of their texture coordinates.)
#include <SDL.h>

#include <vector>

#include "engine/draw/DrawList.h"

namespace engine::draw::detail {

struct TriangleBatch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // dest in the map's source space; uv the texture's part, 0 to 1.
    void AddQuad(const Rect& dest, const Rect& uv, const Affine& toOutput, SDL_Color color) {
        const int middle = static_cast<int>(vertices.size());
        const auto add = [&](float fx, float fy) {
            const Vector2 p = toOutput.Apply({dest.x + fx * dest.width, dest.y + fy * dest.height});
            vertices.push_back({{p.x, p.y}, color, {uv.x + fx * uv.width, uv.y + fy * uv.height}});
        };
        add(0.5f, 0.5f);
        add(0, 0);
        add(1, 0);
        add(1, 1);
        add(0, 1);
        for (int side = 0; side < 4; ++side)
            indices.insert(indices.end(), {middle, middle + 1 + side, middle + 1 + (side + 1) % 4});
    }

    // Draws and empties the batch; a texture's colour and alpha modulation is left to the
    // corners' colours.
    void Draw(SDL_Renderer* renderer, SDL_Texture* texture) {
        if (indices.empty()) return;
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    }
};

}  // namespace engine::draw::detail
