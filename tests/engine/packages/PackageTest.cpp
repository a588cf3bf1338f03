/*
 * Builds packages in memory and checks what opening, loading, unloading and damage do to them.
 * Opening needs a sound archive directory, while an asset's content is checked when it is loaded,
 * so a package can open although one of its assets gives nothing. Load returns an object of the
 * requested kind, and Unload empties the package and, if asked, releases the pictures and scripts
 * taken from it. The later tests cover damaged archives and false sizes, the writer, and how a
 * file extension decides the kinds an asset can be read as.
 */
#include "engine/packages/Package.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../web/HostileBodies.h"
#include "TestPackages.h"
#include "engine/anim/AnimationClip.h"
#include "engine/resources/Assets.h"
#include "engine/templates/Template.h"
#include "engine/testing/EngineTest.h"

namespace engine::packages {
namespace {

using testsupport::PackageOf;

constexpr std::string_view kPrefix = "assets/1 marivane/resources/";

constexpr const char* kClip =
    R"({"tracks": [{"property": "alpha", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]})";

std::string Asset(std::string_view path) {
    return std::string(kPrefix) + std::string(path);
}

class PackageTest : public testing::EngineTest {
protected:
    // Each entry is a name, its bytes and its source path. The names are in lower case, so a
    // loaded object takes its own name from the source path where one is given: popupstore.json
    // loads as PopupStore.
    std::shared_ptr<Package> Open() {
        std::string error;
        auto package =
            Package::OpenBytes(PackageOf({
                                   {Asset("popups/popupstore.json"), R"({"children":[{"name":"Panel"}]})",
                                    "Popups/PopupStore.json"},
                                   {Asset("books/cover.png"), "\x89PNG fake", "Books/Cover.png"},
                                   {Asset("data/notes.txt"), "plain", ""},
                                   {Asset("narrative/s01_e001.dlgc"), "{\"program\":1}", ""},
                                   {"assetbundlemanifest", "{}", ""},
                                   {Asset("popups/popupin.clip.json"), kClip, "Popups/PopupIn.clip.json"},
                               }),
                               "game/popups", &error);
        EXPECT_TRUE(package) << error;
        return package;
    }
};

TEST_F(PackageTest, ListsItsAssetsInPackageOrder) {
    auto package = Open();
    ASSERT_TRUE(package);
    EXPECT_EQ(package->Name(), "game/popups");
    EXPECT_EQ(package->AssetNames(),
              (std::vector<std::string>{Asset("popups/popupstore.json"), Asset("books/cover.png"),
                                        Asset("data/notes.txt"), Asset("narrative/s01_e001.dlgc"),
                                        "assetbundlemanifest", Asset("popups/popupin.clip.json")}));
    EXPECT_TRUE(package->Contains(Asset("data/notes.txt")));
    EXPECT_FALSE(package->Contains(Asset("data/NOTES.txt"))) << "names are exact";
}

TEST_F(PackageTest, LoadsEachKindAndRefusesTheWrongOne) {
    auto package = Open();
    ASSERT_TRUE(package);
    auto popup = package->Load<Template>(Asset("popups/popupstore.json"));
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Name(), "PopupStore") << "named from the source file, in its case";
    EXPECT_TRUE(popup->Root().FindChild("Panel"));
    EXPECT_EQ(package->Load<Template>(Asset("popups/popupstore.json")), popup) << "the same object again";

    auto cover = package->Load<PictureAsset>(Asset("books/cover.png"));
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->bytes, "\x89PNG fake");
    // The package name is part of the key, so equal asset paths in differently named packages do
    // not collide.
    EXPECT_EQ(cover->key, "game/popups:" + Asset("books/cover.png"));

    auto script = package->Load<CompiledScript>(Asset("narrative/s01_e001.dlgc"));
    ASSERT_TRUE(script);
    const auto raw = package->LoadBytes(Asset("narrative/s01_e001.dlgc"));
    ASSERT_TRUE(raw) << "a script is also bytes";
    EXPECT_EQ(std::string(raw->begin(), raw->end()), script->bytes);
    EXPECT_EQ(package->LoadText(Asset("data/notes.txt")), "plain");
    EXPECT_EQ(package->LoadText("assetbundlemanifest"), "{}") << "a plain document reads as text";

    auto clip = package->Load<AnimationClip>(Asset("popups/popupin.clip.json"));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "PopupIn");
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);

    // A kind that does not fit gives an empty result, even though .clip.json also ends in .json.
    // Pictures and compiled scripts are likewise not readable as text, and for LoadText a missing
    // name looks the same as a wrong kind.
    EXPECT_FALSE(package->Load<Template>(Asset("popups/popupin.clip.json")));
    EXPECT_FALSE(package->Load<Template>(Asset("data/notes.txt")));
    EXPECT_FALSE(package->Load<PictureAsset>(Asset("popups/popupstore.json")));
    EXPECT_FALSE(package->LoadText(Asset("books/cover.png")));
    EXPECT_FALSE(package->LoadText(Asset("narrative/s01_e001.dlgc")));
    EXPECT_FALSE(package->LoadText(Asset("data/missing.txt")));
}

TEST_F(PackageTest, UnloadReleasesTakenObjectsOnlyWhenAsked) {
    auto kept = Open();
    // Opened twice under the same name, so that the two ways of unloading can be compared on equal
    // content; both count as loaded packages.
    auto released = Open();
    ASSERT_TRUE(kept && released);
    auto keptCover = kept->Load<PictureAsset>(Asset("books/cover.png"));
    auto keptPopup = kept->Load<Template>(Asset("popups/popupstore.json"));
    auto releasedCover = released->Load<PictureAsset>(Asset("books/cover.png"));
    auto releasedScript = released->Load<CompiledScript>(Asset("narrative/s01_e001.dlgc"));
    auto releasedPopup = released->Load<Template>(Asset("popups/popupstore.json"));
    EXPECT_EQ(LoadedPackages().size(), 2u);

    // With false the objects already taken stay whole. With true the picture and the script are
    // marked released, and the picture's bytes are emptied for whoever still holds it.
    kept->Unload(false);
    released->Unload(true);

    EXPECT_FALSE(keptCover->released);
    EXPECT_EQ(keptCover->bytes, "\x89PNG fake");
    EXPECT_TRUE(keptPopup->Root().FindChild("Panel"));
    EXPECT_TRUE(releasedCover->released);
    EXPECT_TRUE(releasedCover->bytes.empty());
    EXPECT_TRUE(releasedScript->released);
    EXPECT_TRUE(releasedPopup->Root().FindChild("Panel")) << "templates stay whole";

    for (const auto& package : {kept, released}) {
        EXPECT_FALSE(package->IsLoaded());
        EXPECT_TRUE(package->AssetNames().empty());
        EXPECT_FALSE(package->Load<PictureAsset>(Asset("books/cover.png")));
        EXPECT_FALSE(package->LoadText(Asset("data/notes.txt")));
    }
    EXPECT_TRUE(LoadedPackages().empty());
}

TEST_F(PackageTest, BytesThatAreNoPackageOpenAsNothing) {
    // A zip archive is found from the record at its end. Cutting the last 10 bytes breaks that
    // 22-byte record, so the archive cannot be read although its content is nearly whole.
    const std::string good = PackageOf({{Asset("data/notes.txt"), std::string(4000, 'x'), ""}});
    for (const std::string& bytes :
         {std::string(), std::string("not a zip at all"), good.substr(0, good.size() - 10)}) {
        std::string error;
        EXPECT_FALSE(Package::OpenBytes(bytes, "game/x", &error));
        EXPECT_NE(error.find("not a package"), std::string::npos);
    }
}

TEST_F(PackageTest, ADamagedAssetInAWholePackageLoadsAsNothing) {
    const std::string name = Asset("books/cover.png");  // pictures are stored as they are
    std::string bytes = PackageOf({{name, std::string(100, 'p'), ""}});
    const std::size_t content = 30 + name.size();  // after the entry's local header
    ASSERT_EQ(bytes[content + 50], 'p');
    // One changed byte no longer fits the entry's CRC-32, while the directory is untouched; so the
    // package opens and only the load gives nothing.
    bytes[content + 50] = 'q';
    auto package = Package::OpenBytes(bytes, "game/x");
    ASSERT_TRUE(package);
    EXPECT_FALSE(package->Load<PictureAsset>(name));
}

TEST(PackageWriter, SameEntriesGiveTheSameBytesAndRepeatedNamesAreRefused) {
    const std::vector<PackageEntry> entries{{Asset("a.txt"), "one", "A.txt"},
                                            {Asset("b.png"), "two", "B.png"}};
    EXPECT_EQ(WritePackage(entries), WritePackage(entries));
    std::string error;
    EXPECT_FALSE(WritePackage({{Asset("a.txt"), "one", ""}, {Asset("a.txt"), "two", ""}}, &error));
    EXPECT_NE(error.find("repeated"), std::string::npos);
}

// The package with its first entry's uncompressed size rewritten, in both of its headers.
std::string ClaimingSize(std::string package, std::uint32_t size) {
    // Writes the size low byte first, as zip headers store it: 300 << 20 is 0x12C00000 and becomes
    // 00 00 C0 12.
    auto patch = [&](std::size_t at) {
        for (int i = 0; i < 4; ++i) package[at + i] = static_cast<char>(size >> (8 * i) & 0xFF);
    };
    EXPECT_EQ(package.compare(0, 4, "PK\3\4"), 0);
    // The uncompressed size stands at offset 22 of a local header and at 24 of a central one. Both
    // are changed alike, so the two headers cannot give the false size away by disagreeing.
    patch(22);
    const std::size_t central = package.find("PK\1\2");
    EXPECT_NE(central, std::string::npos);
    patch(central + 24);
    return package;
}

TEST_F(PackageTest, AnEntryClaimingMoreThanItsArchiveCouldHoldReadsAsDamagedWithoutAllocating) {
    const std::string config = "assets/1 marivane/resources/data/config.json";
    // 300 KB of noise behind a claim of 300 MB is 1024 to one, just within what deflate can reach
    // (about 1032). The ratio alone would let this case pass, so the fixed ceiling has to stop it.
    std::string noise(300 << 10, '\0');  // incompressible, so its archive is large enough for 300 MB
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 2654435761u) >> 13);
    struct Case {
        const char* what;
        std::string package;
    };
    const Case cases[] = {
        {"3 GB in a hundred bytes", ClaimingSize(testsupport::OneTextPackage("{}"), 3u << 30)},
        {"300 MB, over the ceiling",
         ClaimingSize(PackageOf({{config, "{}", ""}, {"noise.bin", noise, ""}}), 300u << 20)},
    };
    const auto file = engine.Folder() / "claims";
    // The peak does not fall, so the unsigned difference at the end cannot wrap.
    const std::uint64_t peakBefore = testsupport::PeakResidentBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before OpenFile reads them.
        std::ofstream(file, std::ios::binary) << c.package;
        for (const auto& package :
             {Package::OpenBytes(c.package, "game/library"), Package::OpenFile(file, "game/library")}) {
            ASSERT_TRUE(package) << "the directory itself is sound";
            EXPECT_FALSE(package->LoadText(config));
            EXPECT_FALSE(package->Load<Template>(config));
        }
    }
    // Below both claims, 3 GB and 300 MB, so filling a buffer of either size would break it.
    EXPECT_LT(testsupport::PeakResidentBytes() - peakBefore, 200u << 20);
}

TEST(ResourceKinds, AnAssetsKindComesFromItsLongestKnownExtension) {
    struct Case {
        std::string_view name;
        ResourceKind kind;
        bool expected;
    };
    // The longest known ending decides: popin.clip.json is a clip, and neither template nor text,
    // although it ends in .json. A compiled script can also be read as bytes, and a name without
    // an extension counts as text.
    const Case cases[] = {
        {"a/popup.json", ResourceKind::Template, true},
        {"a/popup.json", ResourceKind::Text, true},
        {"a/PopIn.clip.json", ResourceKind::Clip, true},
        {"a/popin.clip.json", ResourceKind::Template, false},
        {"a/popin.clip.json", ResourceKind::Text, false},
        {"a/cover.JPG", ResourceKind::Picture, true},
        {"a/s01.dlgc", ResourceKind::CompiledScript, true},
        {"a/s01.dlgc", ResourceKind::Bytes, true},
        {"a/s01.dlgc", ResourceKind::Text, false},
        {"manifest", ResourceKind::Text, true},
        {"manifest", ResourceKind::Template, false},
        {"a/sound.ogg", ResourceKind::Bytes, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOfKind(c.name, c.kind), c.expected) << c.name << " as " << NameOf(c.kind);
    }
    // Letter case does not matter, and the result is given in lower case.
    EXPECT_EQ(KnownExtensionOf("x/y.Controller.JSON"), ".controller.json");
}

}  // namespace
}  // namespace engine::packages
