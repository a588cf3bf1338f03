#pragma once
// Shadow: a copy of the object's picture or text, in the shadow's colour and moved by its
// offset, drawn beneath the object's other graphic. It is a graphic of its own placed
// before the one it shades on the same object; it never takes taps.
//   {"type": "Shadow", "fields": {"color": "#00000066", "effectDistance": [4, -4]}},
//   {"type": "Label", "fields": {"text": "Home"}}
#include "engine/math/Vector.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Shadow : public Graphic {
public:
    Shadow() { takesTaps = false; }

    Vector2 effectDistance{1, -1};  // local units, y up

    void Draw(DrawContext& context) override;

    static void Describe(ComponentType<Shadow>& type);

private:
    Graphic* Shaded() const;  // the object's next graphic after this one
    bool drawing_ = false;    // a shadow under a shadow draws nothing twice
};

}  // namespace engine::ui
