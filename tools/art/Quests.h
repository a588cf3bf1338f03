#pragma once
// The quest pictures: one round tile per quest icon of the sample table (a coloured disc
// with a white glyph), the fall-back "default", and the phone panel's pieces.
#include <filesystem>

namespace art {

// Writes them under <root>/icons/quests and <root>/ui/mobile; false when a file cannot
// be written.
bool WriteQuestPictures(const std::filesystem::path& root);

}  // namespace art
