#pragma once
// The UI's part of every frame, hooked into the engine's two seams (Engine.h):
//   services step  the window's events and posted ones become this frame's input; a
//                  closed window quits, losing focus pauses the app; the pointer's events
//                  go to UI elements (EventSystem.h).
//   render step    layout groups are rebuilt, every shown layer is walked into one draw
//                  list, and the display's renderer, if any, draws it (Display.h).
#include "engine/draw/DrawList.h"

namespace engine::ui {

// Lays the UI out and walks it into a list of draw commands, as the render step does.
void BuildFrame(draw::DrawList& out);

namespace detail {
void RunServicesStep();
void RunRenderStep();
}  // namespace detail

}  // namespace engine::ui
