#pragma once
// SkeletonTextureCallback: lets the game page a multi-object rig graphic's textures. When a
// graphic has one, it calls OnTextureUpdate for every sub-mesh instead of loading pages
// itself; the callback gives the canvas renderer the material to draw with (or leaves it).
#include "engine/core/Component.h"
#include "engine/ui/Material.h"

namespace skeleton {

class CanvasRenderer;

class SkeletonTextureCallback : public engine::Component {
public:
    // graphicMaterial: the graphic's own material; subMeshMaterial: the page material of the
    // sub-mesh, none when it has none.
    virtual void OnTextureUpdate(CanvasRenderer& canvasRenderer, const engine::Material& graphicMaterial,
                                 engine::Material* subMeshMaterial) = 0;
};

}  // namespace skeleton
