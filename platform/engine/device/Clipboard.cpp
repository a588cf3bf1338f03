/*
 * Passes text to and from SDL's clipboard while its video part is running, and otherwise uses a
 * string in the shared device state.
 */
#include "engine/device/Clipboard.h"

#include <SDL.h>

#include "engine/device/internal/State.h"

namespace engine::device {

void SetClipboardText(std::string_view text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(std::string(text).c_str()) == 0) return;
    detail::State().clipboard = std::string(text);
}

std::string ClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return detail::State().clipboard;
    char* text = SDL_GetClipboardText();
    std::string copy = text ? text : "";
    // SDL allocated the text, so it is released here after copying.
    SDL_free(text);
    return copy;
}

}  // namespace engine::device
