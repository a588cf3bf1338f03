#include "kits/backend/AccessRules.h"

namespace kits {
namespace {

constexpr std::string_view kUserSegment = "$uid";

// Whether the rule's path, with "$uid" standing for the user, is the path or lies above it.
bool Covers(std::string_view rulePath, std::string_view userId, const std::vector<std::string>& path) {
    std::size_t depth = 0;
    while (!rulePath.empty()) {
        const auto slash = rulePath.find('/');
        const auto segment = rulePath.substr(0, slash);
        if (!segment.empty()) {
            if (depth >= path.size()) return false;
            const bool matches =
                segment == kUserSegment ? (!userId.empty() && path[depth] == userId) : path[depth] == segment;
            if (!matches) return false;
            ++depth;
        }
        if (slash == std::string_view::npos) break;
        rulePath.remove_prefix(slash + 1);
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
        if (Grants(rule.access, wanted) && Covers(rule.path, userId, path)) return true;
    }
    return false;
}

}  // namespace kits
