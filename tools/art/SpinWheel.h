#pragma once
// The spin wheel's pictures: the wheel of eight segments, the "boo" blank prize, the
// jackpot and the hostess who presents the wheel.
#include <filesystem>

namespace art {

// Writes them under <root>/ui/spinwheel; false when a file cannot be written.
bool WriteSpinWheelPictures(const std::filesystem::path& root);

}  // namespace art
