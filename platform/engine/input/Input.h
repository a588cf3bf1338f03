#pragma once
// Input as the game reads it during a frame. A frame's input is gathered once, at its start
// (the engine's services step): first the window's events, then those posted since the last
// frame (the test driver posts its taps and keys this way). Every reader in the frame gets
// the same answers: the back key's "went down this frame" is true for every component that
// asks during that frame, and false again in the next one.
//
// Pointer positions are canvas pixels (1080 x 1920, origin top-left, y down), as draw
// commands use. This is the raw state; taps reach UI elements through ui::EventSystem.
//   if (engine::Input::BackKeyDown()) popups.CloseFront();
#include <span>
#include <vector>

#include "engine/draw/WindowEvents.h"
#include "engine/math/Vector.h"

namespace engine {

class Input {
public:
    static bool BackKeyDown();         // the back key (Escape in the window) went down this frame
    static bool PointerDown();         // the pointer was pressed this frame
    static bool PointerUp();           // the pointer was released this frame
    static bool PointerHeld();         // the pointer is pressed now
    static Vector2 PointerPosition();  // where the pointer was last seen

    // This frame's events in the order they happened (typed text, keys, pointer).
    static std::span<const draw::WindowEvent> FrameEvents();

    // Queues an event for the next frame's input, after the window's own.
    static void Post(draw::WindowEvent event);
};

namespace detail {
// The services step's input: this frame's events are the window's, then the posted ones.
void BeginInputFrame(std::vector<draw::WindowEvent> windowEvents);
}  // namespace detail

}  // namespace engine
