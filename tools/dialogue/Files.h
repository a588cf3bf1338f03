#pragma once
// File helpers of the tool.
#include <optional>
#include <string>

namespace tool {

std::optional<std::string> ReadFile(const std::string& path);
// Writes beside the target and renames over it, so a failed build never leaves half a file.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace tool
