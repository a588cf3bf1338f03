#pragma once
// Material: how a renderer draws one batch of triangles: a name (content refers to it), the
// picture it samples (its main texture) and the name of the shader that draws it. The shader
// registry rebinds shaders by name; a renderer that draws through materials offers them by
// implementing MaterialOwner, so the registry finds them below any object.
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Picture.h"

namespace engine {

struct Material {
    std::string name;
    std::shared_ptr<ui::Picture> mainTexture;  // none: the batch shows its corners' colours
    std::string shader;
};

class MaterialOwner {
public:
    virtual ~MaterialOwner() = default;
    virtual std::vector<Material*> Materials() = 0;
};

}  // namespace engine
