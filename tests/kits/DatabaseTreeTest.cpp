/*
 * Checks the helpers that turn path text into keys, and then read, write or remove nodes of a JSON
 * tree by those keys. The tree keeps no empty nodes, so writing null or an empty object removes a
 * node, and parents left empty go with it.
 */
#include "kits/internal/DatabaseTree.h"

#include <gtest/gtest.h>

namespace kits::detail {
namespace {

TEST(DatabasePath, SplitsOnSlashesAndRefusesKeysTheServiceRefuses) {
    struct Case {
        std::string text;
        // Empty means refused. An empty Path is a valid result and names the root, as for "" and
        // "/".
        std::optional<Path> expected;
    };
    // Empty parts are skipped, so "/progress//summary/" gives two keys. The NUL case passes its
    // length because a plain literal would stop at the NUL and test just "a".
    const Case cases[] = {
        {"", Path{}},
        {"/", Path{}},
        {"uid/progress/timestamp", Path{"uid", "progress", "timestamp"}},
        {"/progress//summary/", Path{"progress", "summary"}},
        {"vars/03/012", Path{"vars", "03", "012"}},
        {"a b/c*d", Path{"a b", "c*d"}},
        {"..", std::nullopt},
        {"a/../b", std::nullopt},
        {"a.b", std::nullopt},
        {"$uid", std::nullopt},
        {"a#b", std::nullopt},
        {"a[0]", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"a\nb", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(ParsePath(c.text), c.expected) << c.text;
}

TEST(DatabasePath, ValuesWithBadKeysAnywhereAreInvalid) {
    // The rules apply to keys and not to text values, so "x.y" is accepted here. Arrays are
    // searched too, as the last case below shows.
    EXPECT_TRUE(IsValidValue(Json::parse(R"({"a":{"b":[{"c":1}]},"d":"x.y"})")));
    EXPECT_FALSE(IsValidValue(Json::parse(R"({"a":{"b.c":1}})")));
    EXPECT_FALSE(IsValidValue(Json::parse(R"([{"$x":1}])")));
}

TEST(DatabaseTree, KeepsNoEmptyNodesAfterWritesAndRemovals) {
    Json tree = Json::object();
    PutAt(tree, {"u", "progress", "level"}, 3);
    PutAt(tree, {"u", "status"}, Json::parse(R"({"gems":5,"empty":{},"none":null})"));
    EXPECT_EQ(tree, Json::parse(R"({"u":{"progress":{"level":3},"status":{"gems":5}}})"));

    PutAt(tree, {"u", "progress", "level"}, nullptr);
    EXPECT_EQ(tree, Json::parse(R"({"u":{"status":{"gems":5}}})")) << "the emptied parent goes too";

    // gems holds 5 at this point. A number cannot have children, so the 5 is given up for an
    // object.
    PutAt(tree, {"u", "status", "gems", "deeper"}, "x");
    EXPECT_EQ(ValueAt(tree, {"u", "status", "gems"}), Json::parse(R"({"deeper":"x"})"))
        << "a leaf becomes a node";

    // Removing a path that does not exist must not create "missing" on the way down.
    PutAt(tree, {"missing", "path"}, nullptr);
    PutAt(tree, {"u"}, Json::object());
    EXPECT_EQ(tree, Json::object());
    EXPECT_TRUE(ValueAt(tree, {"u", "anything"}).is_null());
}

TEST(DatabaseTree, PathsOverlapWhenOneLiesAtOrBelowTheOther) {
    EXPECT_TRUE(Overlaps({"a"}, {"a", "b"}));
    EXPECT_TRUE(Overlaps({"a", "b"}, {"a", "b"}));
    // Sharing the parent a is not enough: neither path lies inside the other.
    EXPECT_FALSE(Overlaps({"a", "b"}, {"a", "c"}));
}

}  // namespace
}  // namespace kits::detail
