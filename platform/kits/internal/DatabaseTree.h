#pragma once
// Internal: the database's paths and the edits on its JSON tree, without files or rules.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kits/internal/JsonFiles.h"

namespace kits::detail {

using Path = std::vector<std::string>;

// The non-empty segments between "/"s, unchecked; they view `text`.
std::vector<std::string_view> SplitPath(std::string_view text);

// Segments of a path; leading, trailing and doubled "/" are ignored, so "" is the root.
// Nothing when a segment is not a valid key.
std::optional<Path> ParsePath(std::string_view text);

bool IsValidKey(std::string_view key);

// Every object key inside the value is a valid key.
bool IsValidValue(const Json& value);

// True when one path is the other or lies below it.
bool Overlaps(const Path& a, const Path& b);

// The node at the path, or null.
Json ValueAt(const Json& tree, const Path& path);

// Replaces the node at the path; a null (or empty-object) value removes it. Empty objects
// and nulls are never kept, neither inside the value nor left behind by a removal.
void PutAt(Json& tree, const Path& path, Json value);

}  // namespace kits::detail
