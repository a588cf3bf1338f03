/*
 * Exercises the package cache on disk, with the files in one folder and an index of them in
 * another. A package is served only if the index lists its exact name and key and the file on disk
 * still matches, so the tests damage each side in turn and look at what is still offered.
 * StoreInCache writes both sides, IsCached answers yes or no, and OpenCached opens a package and
 * drops one that proves broken. The last test covers the hashes that serve as cache keys.
 */
#include "engine/packages/PackageCache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TestPackages.h"
#include "engine/files/AtomicFile.h"
#include "engine/files/Folders.h"
#include "engine/testing/EngineTest.h"

namespace engine::packages {
namespace {

namespace fs = std::filesystem;
using testsupport::OneTextPackage;

const Hash128 kHashA = Hash128::FromVersion(1);
const Hash128 kHashB = Hash128::FromVersion(2);

class PackageCacheTest : public testing::EngineTest {
protected:
    fs::path CachedFile(std::string_view name, const Hash128& key) {
        return CacheFolder() / detail::CacheFileName(name, key);
    }
    bool Opens(std::string_view name, const Hash128& key) {
        bool broken = false;
        return detail::OpenCached(name, key, broken) != nullptr;
    }
    const std::string package = OneTextPackage(R"({"a":1})");
};

TEST_F(PackageCacheTest, AStoredPackageIsCachedUnderItsExactNameAndKey) {
    ASSERT_TRUE(detail::StoreInCache("game/library", kHashA, package));
    EXPECT_TRUE(IsCached("game/library", kHashA));
    EXPECT_FALSE(IsCached("game/library", kHashB));
    EXPECT_FALSE(IsCached("game/Library", kHashA));
    EXPECT_TRUE(Opens("game/library", kHashA));
    EXPECT_EQ(CacheFolder(), folders::TemporaryCache() / "AssetBundleCache");
    EXPECT_EQ(CacheIndexFolder(), folders::PersistentData() / "AssetBundleInfo");
    EXPECT_TRUE(fs::exists(CacheIndexFolder()));
    const std::string file = detail::CacheFileName("game/library", kHashA);
    // The slash of the name becomes an underscore, and the key ends the file name as 32 hex
    // digits.
    EXPECT_EQ(file.rfind("game_library-", 0), 0u) << file;
    EXPECT_EQ(file.substr(file.size() - 32), kHashA.ToHex());
}

TEST_F(PackageCacheTest, FileNamesNeverCarryRawOutsideText) {
    // The length is given because a plain literal would end at the NUL, leaving "game/a".
    const std::string withNul("game/a\0b", 8);
    for (const std::string& name :
         {std::string("../../escape"), std::string("/etc/passwd"), std::string("a\\..\\b"),
          std::string(".hidden"), withNul, std::string(300, 'n')}) {
        SCOPED_TRACE(name);
        const std::string file = detail::CacheFileName(name, kHashA);
        EXPECT_EQ(file.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_."),
                  std::string::npos);
        EXPECT_NE(file.front(), '.');
        EXPECT_LT(file.size(), 120u);
        ASSERT_TRUE(detail::StoreInCache(name, kHashA, package));
        EXPECT_TRUE(fs::exists(CacheFolder() / file));
    }
    // Both names turn into game_a_b, so another part of the file name has to tell them apart.
    EXPECT_NE(detail::CacheFileName("game/a_b", kHashA), detail::CacheFileName("game/a/b", kHashA))
        << "names that sanitise alike still get their own files";
}

TEST_F(PackageCacheTest, OnlyWholeListedFilesAreServed) {
    ASSERT_TRUE(detail::StoreInCache("game/library", kHashA, package));
    // Stays intact throughout, to show that dropping the broken entry spares the others.
    ASSERT_TRUE(detail::StoreInCache("game/popups", kHashA, package));

    // Cut short on the disk: not cached, and opening drops the entry.
    fs::resize_file(CachedFile("game/library", kHashA), package.size() / 2);
    EXPECT_FALSE(IsCached("game/library", kHashA));
    bool broken = false;
    // The cut file still exists here; this call reports it as broken and removes it.
    EXPECT_FALSE(detail::OpenCached("game/library", kHashA, broken));
    EXPECT_TRUE(broken);
    EXPECT_FALSE(fs::exists(CachedFile("game/library", kHashA)));

    // A file the index does not list, as after a crash before the index was written.
    ASSERT_TRUE(files::WriteFileAtomically(CachedFile("game/banners", kHashA), package));
    EXPECT_FALSE(IsCached("game/banners", kHashA));
    EXPECT_FALSE(Opens("game/banners", kHashA));
    EXPECT_TRUE(IsCached("game/popups", kHashA));
}

TEST_F(PackageCacheTest, ADamagedOrForgedIndexListsNothing) {
    ASSERT_TRUE(detail::StoreInCache("game/library", kHashA, package));
    const fs::path index = CacheIndexFolder() / "cache.json";
    ASSERT_TRUE(files::WriteFileAtomically(index, "{\"entries\": [ {\"package\""));
    EXPECT_FALSE(IsCached("game/library", kHashA));

    // An entry naming a file outside the cache folder is passed over.
    ASSERT_TRUE(files::WriteFileAtomically(folders::TemporaryCache() / "outside", package));
    // Name, key and size all fit the file just written, so the path leading out of the cache
    // folder is the one reason left to refuse it.
    ASSERT_TRUE(files::WriteFileAtomically(
        index, R"({"entries": [{"package": "game/library", "key": ")" + kHashA.ToHex() +
                   R"(", "file": "../outside", "size": )" + std::to_string(package.size()) + "}]}"));
    EXPECT_FALSE(IsCached("game/library", kHashA));
    EXPECT_FALSE(Opens("game/library", kHashA));

    EXPECT_TRUE(detail::StoreInCache("game/library", kHashA, package)) << "the cache starts afresh";
    EXPECT_TRUE(IsCached("game/library", kHashA));
}

TEST_F(PackageCacheTest, DroppingOtherVersionsAndClearing) {
    for (const auto& key : {kHashA, kHashB, Hash128::FromVersion(3)}) {
        ASSERT_TRUE(detail::StoreInCache("Android", key, package));
    }
    ASSERT_TRUE(detail::StoreInCache("game/library", kHashA, package));

    // Matches on the package name: the two other Android keys go, index entry and file, and
    // game/library stays although it uses kHashA as well.
    DropOtherCachedVersions("Android", kHashB);
    EXPECT_TRUE(IsCached("Android", kHashB));
    EXPECT_FALSE(IsCached("Android", kHashA));
    EXPECT_FALSE(fs::exists(CachedFile("Android", kHashA)));
    EXPECT_FALSE(IsCached("Android", Hash128::FromVersion(3)));
    EXPECT_TRUE(IsCached("game/library", kHashA)) << "other packages keep theirs";

    ClearCache();
    EXPECT_FALSE(IsCached("Android", kHashB));
    EXPECT_FALSE(fs::exists(CacheFolder()));
    EXPECT_FALSE(fs::exists(CacheIndexFolder()));
    // Both folders were just removed, so storing has to create them again.
    EXPECT_TRUE(detail::StoreInCache("Android", kHashB, package)) << "usable again at once";
}

TEST(Hash128Test, VersionsHexAndContent) {
    // A version fills the low end of the hash, so it reads as the last eight digits with zeros
    // before it.
    EXPECT_EQ(Hash128::FromVersion(0x01020304).ToHex(), "00000000000000000000000001020304");
    EXPECT_TRUE(Hash128{}.IsZero());
    EXPECT_FALSE(Hash128::FromVersion(1).IsZero());
    EXPECT_EQ(Hash128::OfContent("").ToHex(), "d41d8cd98f00b204e9800998ecf8427e");  // MD5 of nothing
    const auto parsed = Hash128::FromHex("D41D8CD98F00B204E9800998ECF8427E");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, Hash128::OfContent(""));
    // Nothing but exactly 32 hex digits is accepted: here are 0, 31 and 33 characters, and 32 with
    // a z among them.
    for (std::string_view bad : {"", "d41d8cd98f00b204e9800998ecf8427", "d41d8cd98f00b204e9800998ecf8427ex",
                                 "z41d8cd98f00b204e9800998ecf8427e"}) {
        EXPECT_FALSE(Hash128::FromHex(bad)) << bad;
    }
}

}  // namespace
}  // namespace engine::packages
