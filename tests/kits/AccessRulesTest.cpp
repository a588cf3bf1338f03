/*
 * Checks the path rules that decide whether a user may read, write or remove a node, by running a
 * table of cases against the own-node rules plus one inbox rule. Access is refused wherever no
 * rule grants it.
 */
#include "kits/backend/AccessRules.h"

#include <gtest/gtest.h>

namespace kits {
namespace {

TEST(AccessRules, AUserReachesOnlyTheirOwnNodeAndReadsOrClearsTheirInbox) {
    AccessRules rules = OwnNodeRules();
    // $uid matches the asking user's id, so alice gets inbox/alice and what lies below it, but
    // neither inbox/bob nor inbox itself. Write is left out, so writing inbox/alice/item1 is
    // refused.
    rules.push_back({"inbox/$uid", Access::Read | Access::Remove});
    struct Case {
        const char* userId;
        std::vector<std::string> path;
        Access wanted;
        bool allowed;
    };
    // In the last two rows an empty user id meets an equally empty key. That must not count as a
    // match, or a caller with no user would own a node.
    const Case cases[] = {
        {"alice", {"alice"}, Access::Read, true},
        {"alice", {"alice", "progress", "summary"}, Access::Write, true},
        {"alice", {"alice", "vars"}, Access::Remove, true},
        {"alice", {"bob"}, Access::Read, false},
        {"alice", {"bob", "progress"}, Access::Write, false},
        {"alice", {}, Access::Read, false},
        {"alice", {"inbox", "alice"}, Access::Read, true},
        {"alice", {"inbox", "alice", "item1"}, Access::Read, true},
        {"alice", {"inbox", "alice"}, Access::Remove, true},
        {"alice", {"inbox", "alice", "item1"}, Access::Write, false},
        {"alice", {"inbox", "bob"}, Access::Read, false},
        {"alice", {"inbox"}, Access::Read, false},
        {"", {""}, Access::Read, false},
        {"", {"inbox", ""}, Access::Read, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsAllowed(rules, c.userId, c.path, c.wanted), c.allowed)
            << c.userId << " at " << (c.path.empty() ? "<root>" : c.path.back());
    }
}

TEST(AccessRules, NothingIsAllowedWithoutARule) {
    EXPECT_FALSE(IsAllowed({}, "alice", {"alice"}, Access::Read));
}

}  // namespace
}  // namespace kits
