/*
 * Writes a content manifest into a package, reads it back, and feeds the parser texts it must
 * refuse. The manifest travels as a JSON asset under a fixed name inside an ordinary package;
 * FromPackage finds it there, and Parse takes the text alone. A broken structure gives no manifest
 * at all, while a bad size costs only that one value.
 */
#include "engine/packages/ContentManifest.h"

#include <gtest/gtest.h>

#include "TestPackages.h"
#include "engine/packages/Package.h"

namespace engine::packages {
namespace {

TEST(ContentManifest, ReadsBackWhatItWritesThroughItsPackage) {
    const ContentManifest written(
        {{"game/library", Hash128::OfContent("a"), {}, 20480},
         {"game/marivane_1", Hash128::OfContent("b"), {"game/library", "game/popups"}}});
    auto package = Package::OpenBytes(
        testsupport::PackageOf({{std::string(ContentManifest::AssetName), written.ToJson(), ""}}), "Android");
    ASSERT_TRUE(package);
    const auto read = ContentManifest::FromPackage(*package);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->Entries().size(), 2u);
    EXPECT_EQ(read->Entries()[1].name, "game/marivane_1");
    EXPECT_EQ(read->HashOf("game/library"), Hash128::OfContent("a"));
    EXPECT_EQ(read->DependenciesOf("game/marivane_1"),
              (std::vector<std::string>{"game/library", "game/popups"}));
    EXPECT_EQ(read->Find("game/library")->size, 20480u);
    EXPECT_EQ(read->Find("game/marivane_1")->size, 0u) << "not recorded";
    // An unknown name is no error: lookups answer with null, a zero hash or an empty list.
    EXPECT_EQ(read->Find("game/unlisted"), nullptr);
    EXPECT_TRUE(read->HashOf("game/unlisted").IsZero());
    EXPECT_TRUE(read->DependenciesOf("game/unlisted").empty());
}

TEST(ContentManifest, ASizeThatIsNoByteCountReadsAsNotRecorded) {
    const std::string hash = Hash128::OfContent("a").ToHex();
    // Even 1.5e3, which equals 1500, does not count as a size, being written as a floating-point
    // number; the entry itself stays.
    for (const std::string size : {"-1", "\"20480\"", "1.5e3", "null"}) {
        const auto read = ContentManifest::Parse(R"({"format": 1, "packages": [{"name": "a", "hash": ")" +
                                                 hash + R"(", "size": )" + size + "}]}");
        ASSERT_TRUE(read) << size;
        EXPECT_EQ(read->Entries()[0].size, 0u) << size;
    }
}

TEST(ContentManifest, AnythingElseIsNoManifest) {
    const std::string hash = Hash128::OfContent("a").ToHex();
    // The last two have the right shape but a hash of two digits and a name that is a number; one
    // bad entry refuses the whole text.
    const std::vector<std::string> texts{
        "not json",
        "[]",
        R"({"format": 1})",
        R"({"format": 2, "packages": []})",
        R"({"format": 1, "packages": [{"name": "a", "hash": "12"}]})",
        R"({"format": 1, "packages": [{"name": 5, "hash": ")" + hash + R"("}]})"};
    for (const auto& text : texts) {
        EXPECT_FALSE(ContentManifest::Parse(text)) << text;
    }
    auto empty = Package::OpenBytes(testsupport::PackageOf({{"other", "{}", ""}}), "Android");
    ASSERT_TRUE(empty);
    EXPECT_FALSE(ContentManifest::FromPackage(*empty));
}

}  // namespace
}  // namespace engine::packages
