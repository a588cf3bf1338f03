#pragma once
// The pictures of the sample book's in-story gift shop: a rose, a box of chocolates, a
// heart necklace, a perfume bottle and a sea shell.
#include <filesystem>

namespace art {

// Writes them under <book>/ItemShops; false when a file cannot be written.
bool WriteItemShopPictures(const std::filesystem::path& book);

}  // namespace art
