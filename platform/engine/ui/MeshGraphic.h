#pragma once
// MeshGraphic: triangles in the object's local units (from its pivot, y up), each corner
// with a texture coordinate into the picture and a colour, tinted by the graphic's colour;
// without a picture the corners' colours fill them. It turns and scales with its object.
// Missing texture coordinates are 0, 0 and missing colours white. The triangles are built
// once; code that changes the arrays calls MarkChanged.
//   {"type": "MeshGraphic", "fields": {"positions": [[0, 0], [100, 0], [0, 100]],
//    "colors": ["#FF0000", "#00FF00", "#0000FF"], "indices": [0, 1, 2]}}
#include <memory>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/Picture.h"

namespace engine::ui {

class MeshGraphic : public Graphic {
public:
    std::shared_ptr<Picture> picture;
    std::vector<Vector2> positions;
    std::vector<Vector2> uvs;  // 0 to 1 across and down the picture
    std::vector<Color> colors;
    std::vector<int> indices;  // three a triangle

    void MarkChanged() { built_.reset(); }
    void Draw(DrawContext& context) override;

    static void Describe(ComponentType<MeshGraphic>& type);

private:
    std::shared_ptr<const draw::Mesh> built_;
};

}  // namespace engine::ui
