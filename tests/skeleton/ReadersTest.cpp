/*
 * Feeds JSON text to the skeleton and atlas parsers and checks what comes back. The good fixture
 * must read with the expected counts and lookups; malformed texts must come back as failures whose
 * message says what is wrong. Parse returns a result holding either a value or an error, so the
 * tests look at which it is before reading either side. The failing cases sit in tables, each
 * pairing a text with a fragment its message must contain.
 */
#include <gtest/gtest.h>

#include <string>

#include "skeleton/Atlas.h"
#include "skeleton/SkeletonData.h"
#include "support/FixtureRig.h"

namespace skeletontest {
namespace {

TEST(ReadersTest, TheFixtureRigReadsWhole) {
    auto data = FixtureRig();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->atlasNames, std::vector<std::string>{"Fixture_Atlas"});
    EXPECT_EQ(data->bones.size(), 2u);
    EXPECT_EQ(data->slots.size(), 3u);
    EXPECT_EQ(data->skins.size(), 3u);
    // A null here ends the test, while the lookups after it are read directly.
    ASSERT_NE(data->DefaultSkin(), nullptr);
    EXPECT_FLOAT_EQ(data->FindAnimation("smile")->duration, 2);
    // The second argument is the atlas's own name, which its error messages start with.
    auto atlas = skeleton::Atlas::Parse(ReadFixture("Fixture_Atlas.atlas.json"), "Fixture_Atlas");
    ASSERT_TRUE(atlas) << atlas.error();
    EXPECT_EQ(atlas.value().pages.size(), 2u);
    // Pages are numbered from 0 in file order, so 1 is the second page, B. An unknown region gives
    // null, not a failure.
    EXPECT_EQ(atlas.value().FindRegion("arm")->page, 1);
    EXPECT_EQ(atlas.value().FindRegion("nothing"), nullptr);
}

// Puts a valid format and version in front of the body, so a failure has to come from the body
// itself. The body is a list of JSON members without the outer braces.
std::string Rig(const std::string& body) {
    return R"({"format": "skeleton", "version": 1, )" + body + "}";
}

TEST(ReadersTest, ABadRigIsAFailureNamingWhatIsWrong) {
    // Some cases are subtler than they look. The 300 nested brackets are balanced, so it is their
    // depth that is refused. A version written as text is not taken for a number, and 1e30 is a
    // number but too large. A parent that is never listed gets the same message as one listed
    // later, and the first bone alone may lack a parent. The shear timeline has no keys at all,
    // yet its name is still refused.
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"{", "not JSON"},
        {std::string(300, '[') + std::string(300, ']'), "not JSON"},
        {R"({"format": "atlas", "version": 1})", "is not a skeleton"},
        {R"({"format": "skeleton", "version": 2})", "unsupported version 2"},
        {R"({"format": "skeleton", "version": "1"})", "not a whole number"},
        {Rig(R"("bones": [{"name": "a"}, {"name": "b", "parent": "c"}])"), "comes before its parent c"},
        {Rig(R"("bones": [{"name": "a"}, {"name": "b"}])"), "has no parent"},
        {Rig(R"("bones": [{"name": "a", "x": "far"}])"), "\"x\" is not a number"},
        {Rig(R"("bones": [{"name": "a", "x": 1e30}])"), "out of range"},
        {Rig(R"("bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "b"}])"), "names no bone"},
        {Rig(R"("bones": [{"name": "a"}], "slots": [{"name": "s", "bone": "a", "color": "red"}])"),
         "not a colour"},
        {Rig(R"("skins": [{"name": "x", "attachments": {"nope": {}}}])"), "names no slot nope"},
        {Rig(R"("bones": [{"name": "a"}], "animations": {"t": {"bones": {"a": {"rotate": [{"time": 1}, {"time": 0}]}}}})"),
         "out of time order"},
        {Rig(R"("bones": [{"name": "a"}], "animations": {"t": {"bones": {"a": {"shear": []}}}})"),
         "unknown timeline shear"},
        {Rig(R"("atlases": [3])"), "atlas name is not text"},
    };
    for (const auto& c : cases) {
        auto parsed = skeleton::SkeletonData::Parse(c.text);
        // Stops at the first text that reads, because the next line needs an error to look at.
        ASSERT_FALSE(parsed) << c.text;
        // Searches for a fragment, so the wording around it may change without breaking the test.
        EXPECT_NE(parsed.error().find(c.says), std::string::npos) << parsed.error();
    }
}

TEST(ReadersTest, ABadAtlasIsAFailureNamingWhatIsWrong) {
    // A valid page of 8 by 8, shared by the cases below so that one thing at a time is wrong. A
    // region at x 4 with width 8 would end at 12, beyond the page's 8. An x of -1 is refused as a
    // number out of range, not as a region outside its page.
    const std::string page = R"({"name": "P", "file": "SP/P.png", "material": "M", "width": 8, "height": 8})";
    const struct {
        std::string text;
        std::string says;
    } cases[] = {
        {"[]", "not a JSON object"},
        {R"({"format": "atlas", "version": 1, "pages": [{"name": "P"}]})", "has no \"file\""},
        {R"({"format": "atlas", "version": 1, "pages": [)" + page + "," + page + "]}", "named twice"},
        {R"({"format": "atlas", "version": 1, "pages": [)" + page +
             R"(], "regions": [{"name": "r", "page": "Q", "x": 0, "y": 0, "width": 1, "height": 1}]})",
         "names no page"},
        {R"({"format": "atlas", "version": 1, "pages": [)" + page +
             R"(], "regions": [{"name": "r", "page": "P", "x": 4, "y": 0, "width": 8, "height": 1}]})",
         "outside its page"},
        {R"({"format": "atlas", "version": 1, "pages": [)" + page +
             R"(], "regions": [{"name": "r", "page": "P", "x": -1, "y": 0, "width": 1, "height": 1}]})",
         "out of range"},
    };
    for (const auto& c : cases) {
        auto parsed = skeleton::Atlas::Parse(c.text, "Test_Atlas");
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.error().find(c.says), std::string::npos) << parsed.error();
        // Searching backwards from position 0 can match at the very start and nowhere else, so
        // this checks that the message opens with the atlas's name.
        EXPECT_EQ(parsed.error().rfind("atlas Test_Atlas: ", 0), 0u) << parsed.error();
    }
}

}  // namespace
}  // namespace skeletontest
