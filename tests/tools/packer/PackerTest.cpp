/*
 * Checks the content packer from its output and from its refusals. The first test reads a storage
 * folder already packed from the fixture, going from the boot file to the manifest package and
 * then to the packages it lists, using the engine's own readers. The others call Pack themselves
 * on temporary folders, to see that later sources win, that results repeat byte for byte, and that
 * bad content is refused with a telling message and leaves an earlier storage unchanged.
 */
#include "Packer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "../../engine/support/TempFolder.h"
#include "engine/files/AtomicFile.h"
#include "engine/packages/ContentManifest.h"
#include "engine/packages/Package.h"
#include "engine/templates/Template.h"

namespace packer {
namespace {

namespace fs = std::filesystem;
using engine::files::ReadWholeFile;
using engine::files::WriteFileAtomically;
using engine::packages::ContentManifest;
using engine::packages::Hash128;
using engine::packages::Package;
using Json = nlohmann::ordered_json;

// Given at compile time and filled before the tests run; nothing here writes to it.
const fs::path kStorage = MARIVANE_TEST_CONTENT_STORAGE;
const fs::path kFixture = fs::path(MARIVANE_TEST_DIR) / "fixtures" / "content";

// An unreadable file is recorded as a failure and read as JSON null, so parsing still has text to
// work on.
Json ReadJson(const fs::path& file) {
    const auto text = ReadWholeFile(file);
    EXPECT_TRUE(text) << file;
    return Json::parse(text.value_or("null"));
}

TEST(Packer, TheBuildPacksTheFixtureAsTheContentDownloadReadsIt) {
    const Json boot = ReadJson(kStorage / "ASSETS_MV100/PROD.Android.json");
    // Both boot files must hold the same content, whichever of them is asked for.
    EXPECT_EQ(boot, ReadJson(kStorage / "ASSETS_MV100/DEV.ALPHA.Android.json"));
    EXPECT_EQ(boot["tag"], "fixture");
    EXPECT_EQ(boot["PRIVACY"], Json::array({"https://privacy.example/marivane"}));
    EXPECT_EQ(boot["URL"], "file://" + kStorage.string() + "/b3") << "the version is the last segment";
    ASSERT_EQ(boot["assets"].size(), 3u);
    const std::string names[] = {"game/library", "game/popups", "game/marivane_1"};
    // The order counts too: packages are listed in a fixed order and are checked by index here and
    // below.
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(boot["assets"][i]["file"], names[i]);

    const fs::path platform = kStorage / "b3" / "Android";
    // The manifest is itself a package, named after the platform folder it lies in.
    auto manifestPackage = Package::OpenFile(platform / "Android", "Android");
    ASSERT_TRUE(manifestPackage);
    const auto manifest = ContentManifest::FromPackage(*manifestPackage);
    ASSERT_TRUE(manifest);
    ASSERT_EQ(manifest->Entries().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto bytes = ReadWholeFile(platform / names[i]);
        ASSERT_TRUE(bytes) << names[i];
        // The manifest's hash is taken over the package file as stored, so a change to any byte of
        // it would show.
        EXPECT_EQ(manifest->HashOf(names[i]), Hash128::OfContent(*bytes)) << names[i];
        // Sizes are rounded up to whole kilobytes: 1024 bytes give 1 and 1025 give 2, so a small
        // package never counts as 0.
        EXPECT_EQ(boot["assets"][i]["kb"], (bytes->size() + 1023) / 1024) << names[i];
    }
    EXPECT_EQ(manifest->DependenciesOf("game/marivane_1"), std::vector<std::string>{"game/library"});

    auto library = Package::OpenFile(platform / "game/library", "game/library");
    ASSERT_TRUE(library);
    // Asset names are the package's prefix and the path in lower case, in sorted order, so
    // "booksdata" comes before "mylibrary".
    EXPECT_EQ(library->AssetNames(),
              (std::vector<std::string>{
                  "assets/0 game content/resourcesab/books/booksdata/marivane_1/bookinfo.json",
                  "assets/0 game content/resourcesab/books/mylibrary.json"}));
    auto popups = Package::OpenFile(platform / "game/popups", "game/popups");
    ASSERT_TRUE(popups);
    EXPECT_EQ(popups->AssetNames(),
              std::vector<std::string>{"assets/1 marivane/resources/popups/popupstore.json"})
        << "script sources are left out";
    auto store = popups->Load<engine::Template>("assets/1 marivane/resources/popups/popupstore.json");
    ASSERT_TRUE(store);
    // The asset path is in lower case, but the template keeps the capitals of its own name.
    EXPECT_EQ(store->Name(), "PopupStore");
}

class PackerRun : public ::testing::Test {
protected:
    // A copy of the fixture whose content.json the test may change.
    fs::path Source() {
        const fs::path source = temp / "source";
        // Overwriting lets a second call put changed fixture files back as they were.
        fs::copy(kFixture, source, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return source;
    }
    // Packs for a made-up base address. The message is cleared first, so text left from an earlier
    // run cannot satisfy a later check.
    bool PackInto(const std::vector<fs::path>& sources, const fs::path& output) {
        error.clear();
        return Pack({sources, output, "https://cdn.example/content/"}, error);
    }

    engine::testsupport::TempFolder temp;
    std::string error;
};

TEST_F(PackerRun, LaterSourcesReplaceFilesAndTheSameSourcesGiveTheSameBytes) {
    // Holds a single narrative file and no content.json, so the package settings still come from
    // the fixture, which is the first source.
    const fs::path compiled = temp / "compiled";
    ASSERT_TRUE(fs::create_directories(compiled / "marivane_1/Books/BooksData/Marivane_1/Narrative"));
    ASSERT_TRUE(WriteFileAtomically(
        compiled / "marivane_1/Books/BooksData/Marivane_1/Narrative/Narrative_S01_E001.txt", "replaced"));
    // The same input goes to two separate folders, so their files can be compared byte for byte.
    ASSERT_TRUE(PackInto({kFixture, compiled}, temp / "one")) << error;
    ASSERT_TRUE(PackInto({kFixture, compiled}, temp / "two")) << error;

    // The URL is the base address followed by the version from the content, b3.
    EXPECT_EQ(ReadJson(temp / "one/ASSETS_MV100/PROD.Android.json")["URL"], "https://cdn.example/content/b3");
    for (const char* file : {"b3/Android/Android", "b3/Android/game/library", "b3/Android/game/marivane_1"}) {
        EXPECT_EQ(ReadWholeFile(temp / "one" / file), ReadWholeFile(temp / "two" / file)) << file;
    }
    auto book = Package::OpenFile(temp / "one/b3/Android/game/marivane_1", "game/marivane_1");
    ASSERT_TRUE(book);
    EXPECT_EQ(book->LoadText("assets/0 game content/resourcesab/books/booksdata/marivane_1/narrative/"
                             "narrative_s01_e001.txt"),
              "replaced");
}

TEST_F(PackerRun, InvalidContentIsRefusedAndLeavesTheStorageAlone) {
    // One edit to a valid content.json, with a fragment its error must contain.
    struct Case {
        std::string what;
        std::function<void(Json&)> change;
        std::string error;
    };
    // Each entry breaks a single rule. Prefixes are compared with case, so a known one written in
    // capitals is refused. "Android" is taken by the manifest package. "game/library/popups" fails
    // because "game/library" is a file and cannot also be a folder. A missing member is reported
    // under the name of content.json.
    const Case cases[] = {
        {"unknown prefix", [](Json& c) { c["packages"][0]["prefix"] = "assets/0 game content/resources/"; },
         "unknown asset prefix"},
        {"prefix in capitals", [](Json& c) { c["packages"][1]["prefix"] = "Assets/1 Marivane/Resources/"; },
         "unknown asset prefix"},
        {"name leaving the folder", [](Json& c) { c["packages"][0]["name"] = "../library"; },
         "package name refused"},
        {"name with a space", [](Json& c) { c["packages"][0]["name"] = "game/my library"; },
         "package name refused"},
        {"absolute folder", [](Json& c) { c["packages"][0]["folder"] = "/etc"; }, "folder refused"},
        {"manifest name", [](Json& c) { c["packages"][0]["name"] = "Android"; }, "manifest"},
        {"version with a slash", [](Json& c) { c["version"] = "b3/x"; }, "version"},
        {"twice", [](Json& c) { c["packages"][1]["name"] = "game/library"; }, "listed twice"},
        {"package inside another", [](Json& c) { c["packages"][1]["name"] = "game/library/popups"; },
         "is a folder of"},
        {"unknown dependency", [](Json& c) { c["packages"][2]["dependencies"] = {"game/none"}; },
         "unknown package"},
        {"missing folder", [](Json& c) { c["packages"][2]["folder"] = "nowhere"; }, "no folder"},
        {"missing member", [](Json& c) { c["packages"][2].erase("prefix"); }, "content.json"},
    };
    const fs::path output = temp / "storage";
    // A good pack has to come first, so there is a boot file for the refused runs to leave alone.
    ASSERT_TRUE(PackInto({kFixture}, output)) << error;
    const auto boot = ReadWholeFile(output / "ASSETS_MV100/PROD.Android.json");
    const fs::path source = Source();
    const Json original = ReadJson(source / "content.json");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts from the untouched original, so one case's damage does not carry into the next.
        Json config = original;
        c.change(config);
        ASSERT_TRUE(WriteFileAtomically(source / "content.json", config.dump()));
        EXPECT_FALSE(PackInto({source}, output));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // The output folder is the same for each case, so a boot file written before the content
        // was refused would show here.
        EXPECT_EQ(ReadWholeFile(output / "ASSETS_MV100/PROD.Android.json"), boot);
    }
}

TEST_F(PackerRun, FilesWhoseNamesDifferOnlyInCaseAreRefused) {
    const fs::path source = Source();
    // Adds a second file beside the fixture's own, with a name that differs just in its capitals.
    // Packed names are in lower case, so the two would claim the same asset.
    ASSERT_TRUE(WriteFileAtomically(source / "popups/Popups/popupstore.json", "{}"));
    EXPECT_FALSE(PackInto({source}, temp / "storage"));
    EXPECT_NE(error.find("differ only in case"), std::string::npos) << error;
}

}  // namespace
}  // namespace packer
