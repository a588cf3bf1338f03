#pragma once
// Internal: turns SDL events into WindowEvents; separate from the window so that tests
// can feed it events without a display.
#include <SDL.h>

#include <optional>

#include "engine/draw/WindowEvents.h"
#include "engine/draw/internal/CanvasTransform.h"

namespace engine::draw::detail {

struct PointerMapping {
    CanvasTransform transform;  // canvas to output pixels
    float pixelsPerPoint = 1;   // output pixels per window point (high-density screens)
};

class EventTranslator {
public:
    std::optional<WindowEvent> Translate(const SDL_Event& event, const PointerMapping& mapping);

private:
    std::optional<WindowEvent> Focus(bool inBackground);
    bool inBackground_ = false;  // Pause and Resume alternate, however many window events say so
};

}  // namespace engine::draw::detail
