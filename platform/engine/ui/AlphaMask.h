#pragma once
// AlphaMask: everything below the object is drawn only where its picture, stretched over
// the object's rectangle, is not fully transparent (round portraits, a carousel's window),
// and takes taps only there. The object's own graphics are not masked. Without a picture
// it clips to the rectangle, as a RectMask does.
//   {"type": "AlphaMask", "fields": {"picture": {"resource": "Masks/Round"}}}
#include <memory>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Picture.h"

namespace engine::ui {

class AlphaMask : public Component {
public:
    std::shared_ptr<Picture> picture;

    static void Describe(ComponentType<AlphaMask>& type);
};

}  // namespace engine::ui
