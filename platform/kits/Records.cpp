/*
 * Collects the values of a line-based record file; a line that yields no value is skipped, so
 * result indexes need not match line numbers.
 */
#include "kits/Records.h"

#include <fstream>
#include <string>

#include "engine/files/JsonText.h"

namespace kits {

std::vector<nlohmann::ordered_json> ReadJsonLines(const std::filesystem::path& file) {
    std::vector<nlohmann::ordered_json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (auto value = engine::ParseJson<nlohmann::ordered_json>(line, engine::PlayerFileDepth))
            lines.push_back(std::move(*value));
    }
    return lines;
}

}  // namespace kits
