/*
 * Reduces SDL's event stream to the few events the program handles, with pointer positions in
 * canvas units; whatever has no counterpart gives nullopt. Translate depends on the event and
 * mapping alone, except for window events, which go through Focus and the state it remembers.
 */
#include "engine/draw/internal/EventTranslator.h"

namespace engine::draw::detail {
namespace {

WindowEvent Event(WindowEventKind kind) {
    WindowEvent e;
    e.kind = kind;
    return e;
}

// SDL reports window points, while the transform works in output pixels, so the scaling comes
// first. With x 100, 2 pixels per point, offsetX 40 and scale 2 the result is (200 - 40) / 2 = 80.
// A pointer over the bars gives a position outside the canvas.
WindowEvent Pointer(WindowEventKind kind, int x, int y, const PointerMapping& m) {
    WindowEvent e = Event(kind);
    e.x = m.transform.ToCanvasX(x * m.pixelsPerPoint);
    e.y = m.transform.ToCanvasY(y * m.pixelsPerPoint);
    return e;
}

std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Minimizing can bring both a minimized and a focus-lost event; the second finds the state
// unchanged and gives nothing. A first focus gain gives nothing either, since the state starts in
// the foreground.
std::optional<WindowEvent> EventTranslator::Focus(bool inBackground) {
    if (inBackground == inBackground_) return std::nullopt;
    inBackground_ = inBackground;
    return Event(inBackground ? WindowEventKind::Pause : WindowEventKind::Resume);
}

std::optional<WindowEvent> EventTranslator::Translate(const SDL_Event& event, const PointerMapping& mapping) {
    switch (event.type) {
        case SDL_QUIT:
            return Event(WindowEventKind::Quit);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            return Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? WindowEventKind::PointerDown : WindowEventKind::PointerUp,
                event.button.x, event.button.y, mapping);
        case SDL_MOUSEMOTION:
            return Pointer(WindowEventKind::PointerMove, event.motion.x, event.motion.y, mapping);
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto key = KeyOf(event.key.keysym.sym);
            // A held Backspace goes on deleting, while a held Enter or Back counts as one press.
            if (!key || (event.key.repeat && *key != Key::Backspace)) return std::nullopt;
            WindowEvent e =
                Event(event.type == SDL_KEYDOWN ? WindowEventKind::KeyDown : WindowEventKind::KeyUp);
            e.key = *key;
            return e;
        }
        case SDL_TEXTINPUT: {
            WindowEvent e = Event(WindowEventKind::Text);
            e.text = event.text.text;
            return e;
        }
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    return Focus(true);
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                case SDL_WINDOWEVENT_RESTORED:
                    return Focus(false);
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}

}  // namespace engine::draw::detail
