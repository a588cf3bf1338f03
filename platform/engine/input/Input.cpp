/*
 * Merges each frame's window events with the posted ones and reduces them to the flags and
 * position that readers query. Post only queues; nothing it adds is visible until BeginInputFrame
 * moves the queue into the frame list and replays that list in order. Both sides share the single
 * InputState behind State().
 */
#include "engine/input/Input.h"

#include "engine/core/TestReset.h"

namespace engine {
namespace {

struct InputState {
    std::vector<draw::WindowEvent> posted;
    std::vector<draw::WindowEvent> frame;
    bool backDown = false;
    bool pointerDown = false;
    bool pointerUp = false;
    bool pointerHeld = false;
    Vector2 pointer;
};

InputState& State() {
    static InputState state;
    return state;
}

// Replaces the whole state, so events still queued and a held pointer are dropped too.
const TestReset resetInput{[] { State() = InputState{}; }};

}  // namespace

bool Input::BackKeyDown() {
    return State().backDown;
}
bool Input::PointerDown() {
    return State().pointerDown;
}
bool Input::PointerUp() {
    return State().pointerUp;
}
bool Input::PointerHeld() {
    return State().pointerHeld;
}
Vector2 Input::PointerPosition() {
    return State().pointer;
}

// The span views the frame list, which the next BeginInputFrame replaces; copy events to keep them
// longer.
std::span<const draw::WindowEvent> Input::FrameEvents() {
    return State().frame;
}

void Input::Post(draw::WindowEvent event) {
    State().posted.push_back(std::move(event));
}

void detail::BeginInputFrame(std::vector<draw::WindowEvent> windowEvents) {
    auto& s = State();
    s.frame = std::move(windowEvents);
    for (auto& e : s.posted) s.frame.push_back(std::move(e));
    s.posted.clear();
    // pointerHeld and pointer are left alone, since a press can last over many frames.
    s.backDown = s.pointerDown = s.pointerUp = false;
    for (const auto& e : s.frame) {
        switch (e.kind) {
            case draw::WindowEventKind::KeyDown:
                if (e.key == draw::Key::Back) s.backDown = true;
                break;
            case draw::WindowEventKind::PointerDown:
                s.pointerDown = s.pointerHeld = true;
                s.pointer = {e.x, e.y};
                break;
            case draw::WindowEventKind::PointerUp:
                // A press and release within one frame leave pointerDown and pointerUp both true
                // and pointerHeld false.
                s.pointerUp = true;
                s.pointerHeld = false;
                s.pointer = {e.x, e.y};
                break;
            case draw::WindowEventKind::PointerMove:
                s.pointer = {e.x, e.y};
                break;
            default:
                break;
        }
    }
}

}  // namespace engine
