/*
 * Turns slash-separated text into key paths, then reads and edits a JSON tree by them. ParsePath
 * checks each segment once; Overlaps, ValueAt and PutAt take the finished Path and don't check
 * keys again. PutAt prunes the incoming value before storing it and prunes emptied ancestors after
 * a removal. No state is held here: the caller owns the tree.
 */
#include "kits/internal/DatabaseTree.h"

namespace kits::detail {
namespace {

// Drops null and empty-object members, deepest first.
void Normalize(Json& value) {
    // Arrays end the descent, so a null or empty object inside one stays.
    if (!value.is_object()) return;
    for (auto it = value.begin(); it != value.end();) {
        // Children go first so that emptiness spreads upwards: in {"a":{"b":null}} b is dropped,
        // then a, leaving {}.
        Normalize(*it);
        if (it->is_null() || (it->is_object() && it->empty())) {
            it = value.erase(it);
        } else {
            ++it;
        }
    }
}

// Removes path[i..] below node; answers whether node is left empty.
bool RemoveBelow(Json& node, const Path& path, std::size_t i) {
    if (!node.is_object()) return false;
    auto it = node.find(path[i]);
    if (it == node.end()) return false;
    // Erasing on the way back up removes emptied parents. For a/b in {"a":{"b":1},"c":2}, b goes,
    // then a, and c stays. The path must not be empty; PutAt handles the root itself.
    if (i + 1 == path.size() || RemoveBelow(*it, path, i + 1)) node.erase(it);
    return node.empty();
}

}  // namespace

std::vector<std::string_view> SplitPath(std::string_view text) {
    std::vector<std::string_view> segments;
    while (!text.empty()) {
        const auto slash = text.find('/');
        if (slash != 0) segments.push_back(text.substr(0, slash));
        if (slash == std::string_view::npos) break;
        text.remove_prefix(slash + 1);
    }
    return segments;
}

std::optional<Path> ParsePath(std::string_view text) {
    Path path;
    for (const auto segment : SplitPath(text)) {
        if (!IsValidKey(segment)) return std::nullopt;
        path.emplace_back(segment);
    }
    return path;
}

bool IsValidKey(std::string_view key) {
    if (key.empty() || key.size() > 768) return false;
    for (const unsigned char c : key) {
        // The byte is unsigned so that UTF-8 bytes from 0x80 up don't count as negative and fail
        // the control-character test.
        if (c < 0x20 || c == 0x7f || c == '.' || c == '$' || c == '#' || c == '[' || c == ']' || c == '/') {
            return false;
        }
    }
    return true;
}

bool IsValidValue(const Json& value) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items()) {
            if (!IsValidKey(key) || !IsValidValue(child)) return false;
        }
    } else if (value.is_array()) {
        for (const auto& child : value) {
            if (!IsValidValue(child)) return false;
        }
    }
    return !value.is_binary() && !value.is_discarded();
}

bool Overlaps(const Path& a, const Path& b) {
    const auto n = std::min(a.size(), b.size());
    // Only the shared length is compared: a/b overlaps a/b/c but not a/c, and the root overlaps
    // every path.
    return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
}

Json ValueAt(const Json& tree, const Path& path) {
    const Json* node = &tree;
    for (const auto& segment : path) {
        if (!node->is_object()) return nullptr;
        auto it = node->find(segment);
        if (it == node->end()) return nullptr;
        node = &*it;
    }
    return *node;
}

void PutAt(Json& tree, const Path& path, Json value) {
    if (!tree.is_object()) tree = Json::object();
    Normalize(value);
    const bool removes = value.is_null() || (value.is_object() && value.empty());
    if (path.empty()) {
        // The root stays an object, so a scalar or array put there leaves an empty tree.
        tree = (removes || !value.is_object()) ? Json::object() : std::move(value);
        return;
    }
    if (removes) {
        RemoveBelow(tree, path, 0);
        return;
    }
    Json* node = &tree;
    for (const auto& segment : path) {
        // A scalar or array in the way is replaced: putting a/b where a is 5 discards the 5.
        if (!node->is_object()) *node = Json::object();
        node = &(*node)[segment];
    }
    *node = std::move(value);
}

}  // namespace kits::detail
