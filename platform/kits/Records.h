#pragma once
// The record files the stand-ins append to (analytics events, attribution events, support
// screens, shares) hold one JSON value per line. Tests and tools read them back here.
#include <filesystem>
#include <vector>

#include <nlohmann/json.hpp>

namespace kits {

// Every line that parses, in file order; nothing when the file is missing.
std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file);

}  // namespace kits
