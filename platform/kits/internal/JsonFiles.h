#pragma once
// Internal: the stand-ins' files. Documents are replaced atomically (temporary file,
// flush, rename) so a reader never sees half a file; read-modify-write holds a lock file
// that every process using the same kits' folder respects. A damaged document (one that
// does not parse, or nests deeper than engine::PlayerFileDepth) is never overwritten: the
// read that finds it sets it aside as <name>.damaged-N.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace kits::detail {

using Json = nlohmann::ordered_json;

// Compact text; invalid UTF-8 in strings is replaced rather than thrown on.
std::string Dump(const Json& value, int indent = -1);

// The document, or nothing when the file is missing or damaged (logged, set aside).
std::optional<Json> ReadJsonFile(const std::filesystem::path& file);

bool WriteJsonFile(const std::filesystem::path& file, const Json& document);

// Locks the file against other writers, reads it (null when missing or damaged), lets
// `change` edit it and writes it back when `change` answers true. False when the write failed.
bool UpdateJsonFile(const std::filesystem::path& file, const std::function<bool(Json&)>& change);

// Appends the value as one compact line.
bool AppendJsonLine(const std::filesystem::path& file, const Json& line);

bool RemoveFile(const std::filesystem::path& file);

}  // namespace kits::detail
