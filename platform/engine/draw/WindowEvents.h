#pragma once
// Plain input records from the window, for the input layer: the mouse is the finger
// (pointer positions are canvas pixels; outside the canvas in the letterbox bars they
// fall outside 0..width / 0..height), Escape is the phone's back key, and losing or
// regaining the window's focus (or minimising and restoring it) is the app going to the
// background and coming back.
#include <string>

namespace engine::draw {

enum class WindowEventKind {
    PointerDown,  // left button pressed
    PointerUp,
    PointerMove,
    KeyDown,  // key below; repeats while held only for Backspace
    KeyUp,
    Text,    // typed characters, UTF-8
    Quit,    // the window was closed
    Pause,   // went to the background
    Resume,  // came back
};

enum class Key { Back, Backspace, Enter };

struct WindowEvent {
    WindowEventKind kind = WindowEventKind::Quit;
    float x = 0, y = 0;   // pointer events
    Key key = Key::Back;  // key events
    std::string text;     // text events
};

}  // namespace engine::draw
