#pragma once
// The platform's name as the engine reports it to the game ("Android" by default, the
// platform whose content folder this build carries). A setting: tests name another.
#include <string>
#include <string_view>

namespace engine::device {

const std::string& PlatformName();
void SetPlatformName(std::string_view name);

}  // namespace engine::device
