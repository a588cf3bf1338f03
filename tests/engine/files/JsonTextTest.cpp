/*
 * Checks the depth bound of ParseJson from both sides: a tree at the bound parses, one level more
 * or damaged text gives an empty result, and a tree at the bound can still be copied.
 */
#include "engine/files/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Even levels open an object and odd ones an array, so Nested(3) is {"k":[{"k":1}]}. The second
// loop counts down so that the closers mirror the openers.
std::string Nested(int levels, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < levels; ++i) text += i % 2 ? "[" : "{\"k\":";
    text += inner;
    for (int i = levels; i-- > 0;) text += i % 2 ? "]" : "}";
    return text;
}

TEST(JsonTextTest, RefusesNestingBeyondTheBoundAndDamagedText) {
    const struct {
        std::string what, text;
        bool parses;
    } cases[] = {
        {"at the bound", Nested(PlayerFileDepth), true},
        {"one level deeper", Nested(PlayerFileDepth + 1), false},
        {"100,000 levels (a 267 KB save)", Nested(100'000), false},
        {"unclosed 100,000 levels", std::string(100'000, '['), false},
        {"brackets inside a text do not count", Nested(PlayerFileDepth, '"' + std::string(500, '[') + '"'),
         true},
        {"a scalar", "7", true},
        {"garbage", "{\"a\":", false},
        {"empty", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseJson<Json>(c.text, PlayerFileDepth).has_value(), c.parses) << c.what;
    EXPECT_TRUE(ParseJson<nlohmann::json>(Nested(ContentDepth), ContentDepth));
}

// Growing an object that holds the deepest allowed tree copies its members: bounded, safe.
TEST(JsonTextTest, ATreeAtTheBoundCanBeCopiedAndGrown) {
    const auto deep = ParseJson<Json>(Nested(PlayerFileDepth), PlayerFileDepth);
    ASSERT_TRUE(deep);
    Json root = Json::object();
    // Each value sits one level below root, so root is one level deeper than the parser's bound
    // allows.
    for (int i = 0; i < 100; ++i) root["member" + std::to_string(i)] = *deep;
    EXPECT_EQ(root, Json(root));
}

}  // namespace
}  // namespace engine
