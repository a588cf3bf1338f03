#pragma once
// The currency counters' and the reward overlay's pictures: icons, the unlimited mark,
// the glow and sparkle behind a revealed item, and one picture per item kind.
#include <filesystem>

namespace art {

// Writes them under <root>/ui/rewards; false when a file cannot be written.
bool WriteRewardPictures(const std::filesystem::path& root);

}  // namespace art
