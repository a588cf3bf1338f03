#pragma once
// The clipboard: the desktop's own while SDL video is up, otherwise one kept in memory
// for the run (headless runs and tests).
#include <string>
#include <string_view>

namespace engine::device {

void SetClipboardText(std::string_view text);
std::string ClipboardText();

}  // namespace engine::device
