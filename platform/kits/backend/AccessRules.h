#pragma once
// What a signed-in user may do in the database. A rule grants access at a node and every
// node below it; the segment "$uid" matches only the requesting user's own id, so a user
// never reaches another user's node. Nothing is allowed that no rule grants.
#include <string>
#include <string_view>
#include <vector>

namespace kits {

enum class Access : unsigned {
    None = 0,
    Read = 1,
    Write = 2,   // set and update with values
    Remove = 4,  // remove, or write null
};

constexpr Access operator|(Access a, Access b) {
    return static_cast<Access>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Grants(Access granted, Access wanted) {
    return (static_cast<unsigned>(granted) & static_cast<unsigned>(wanted)) == static_cast<unsigned>(wanted);
}

struct AccessRule {
    std::string path;  // e.g. "$uid" or "inbox/$uid"
    Access access = Access::None;
};

using AccessRules = std::vector<AccessRule>;

// The usual starting point: each user owns the node named by their id.
AccessRules OwnNodeRules();

// `userId` is "" when nobody is signed in; `path` is already split into segments.
bool IsAllowed(const AccessRules& rules, std::string_view userId, const std::vector<std::string>& path,
               Access wanted);

}  // namespace kits
