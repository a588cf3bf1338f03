#pragma once
// The store's pack pictures: gem piles of three sizes, the starter bundle and the offer chest.
#include <filesystem>

namespace art {

// Writes them under <root>/ui/store; false when a file cannot be written.
bool WriteStorePictures(const std::filesystem::path& root);

}  // namespace art
