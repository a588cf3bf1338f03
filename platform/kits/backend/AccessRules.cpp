/*
 * Decides database access by looking for one rule that both grants the wanted access and covers
 * the path by prefix.
 */
#include "kits/backend/AccessRules.h"

#include "kits/internal/DatabaseTree.h"

namespace kits {
namespace {

constexpr std::string_view kUserSegment = "$uid";

// Whether the rule's path, with "$uid" standing for the user, is the path or lies above it.
bool Covers(std::string_view rulePath, std::string_view userId, const std::vector<std::string>& path) {
    const auto segments = detail::SplitPath(rulePath);
    // A rule never reaches upwards: for user u1, "inbox/$uid" covers inbox/u1/m3 but not inbox
    // alone.
    if (segments.size() > path.size()) return false;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Without a signed-in user, a "$uid" segment matches nothing, not even an empty path
        // segment.
        const bool matches =
            segments[i] == kUserSegment ? (!userId.empty() && path[i] == userId) : path[i] == segments[i];
        if (!matches) return false;
    }
    return true;
}

}  // namespace

AccessRules OwnNodeRules() {
    return {{"$uid", Access::Read | Access::Write | Access::Remove}};
}

bool IsAllowed(const AccessRules& rules, std::string_view userId, const std::vector<std::string>& path,
               Access wanted) {
    for (const auto& rule : rules) {
        // Rules do not add up: a combined Read and Write request needs one rule that grants both.
        if (Grants(rule.access, wanted) && Covers(rule.path, userId, path)) return true;
    }
    return false;
}

}  // namespace kits
