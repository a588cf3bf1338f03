#pragma once
// The sample book's rigs: the five cast members, the player with a part skin for every
// option of the book's avatar, the scene curtain and the chapter chest.
#include <filesystem>

namespace rig {

// Into <book>/Avatars/Rigset/<key>/.
bool WriteCastRigs(const std::filesystem::path& book);
bool WritePlayerRig(const std::filesystem::path& book);
// Into <resource root>/Core/ScreenLoaderRig/.
bool WriteCurtainRig(const std::filesystem::path& root);
// Into <resource root>/Popups/ChestRig/.
bool WriteChestRig(const std::filesystem::path& root);

}  // namespace rig
