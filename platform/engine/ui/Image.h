#pragma once
// Image: a picture stretched over the object's rectangle and tinted by its colour, or,
// without a picture, the rectangle filled with the colour (with rounded corners when a
// radius is given: panels, buttons). A fill amount below 1 shows part of it (progress
// bars); preserveAspect fits the picture inside the rectangle, centred.
//   {"type": "Image", "fields": {"picture": {"resource": "Icons/Gem"}, "color": "#FFFFFFCC"}}
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Picture.h"

namespace engine::ui {

class Image : public Graphic {
public:
    std::shared_ptr<Picture> picture;
    draw::FillMethod fillMethod = draw::FillMethod::Horizontal;
    float fillAmount = 1;  // 0 to 1
    bool preserveAspect = false;
    float cornerRadius = 0;  // local units; for images without a picture

    void Draw(DrawContext& context) override;

    static void Describe(ComponentType<Image>& type);
};

}  // namespace engine::ui
