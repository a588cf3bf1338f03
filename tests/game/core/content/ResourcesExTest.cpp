/*
 * Checks the lookup that lets content packages stand in front of the game's built-in files. Asset
 * names are cut down to resource keys, a pass registers the keys of its loaded packages, and a
 * load asks that table before it turns to the built-in files. A path that a package lists belongs
 * to that package alone, even when the package can't deliver it. The table is static state that
 * lasts until it is reset or the next pass registers.
 */
#include "game/core/content/ResourcesEx.h"

#include <gtest/gtest.h>

#include "ContentTest.h"
#include "engine/resources/Assets.h"
#include "engine/templates/Template.h"

namespace gametest {
namespace {

using engine::PictureAsset;
using engine::Template;

// The two folders whose assets can be reached by path. What follows the prefix, without its
// extension, is the resource key.
const std::string kContent = "assets/0 game content/resourcesab/";
const std::string kApplication = "assets/1 marivane/resources/";

// Gives a missing text a visible form, so that a failed comparison prints it and an empty text
// isn't mistaken for it.
std::string TextOf(const std::optional<std::string>& text) {
    return text.value_or("<nothing>");
}

class ResourcesExTest : public ContentTest {
protected:
    // Both packages list books/mylibrary with different content, so a test can tell which one
    // answered. One asset lies outside both known prefixes and must stay out of reach, and the
    // popup and the cover carry a second path in mixed case.
    void ServeLibraryAndBook() {
        Serve({{"game/library",
                PackageOf({{kContent + "books/mylibrary.json", R"({"source": "library"})", ""},
                           {kApplication + "popups/popupstore.json",
                            R"({"children": [{"name": "PackagePanel"}]})", "Popups/PopupStore.json"},
                           {"assets/other/books/builtinonly.json", "{}", ""}})},
               {"game/marivane_1",
                PackageOf({{kContent + "books/mylibrary.json", R"({"source": "book"})", ""},
                           {kContent + "books/booksdata/marivane_1/narrative/narrative_s01_e001.txt",
                            "episode", ""},
                           {kContent + "books/booksdata/marivane_1/cover.png", "png", "Books/Cover.png"}})}});
    }
};

// Only one prefix is cut: where the content prefix is followed by the application prefix, the
// second stays in the key. A name with neither prefix gives no key, and the comparison respects
// case.
TEST(ResourceKey, CutsTheExtensionAndTheFirstMatchingPrefix) {
    const struct {
        std::string assetName;
        std::optional<std::string> key;
    } cases[] = {
        {kContent + "books/mylibrary.json", "books/mylibrary"},
        {kApplication + "popups/popupstore.json", "popups/popupstore"},
        {kApplication + "popups/popupin.clip.json", "popups/popupin"},  // a clip's extension is one
        {kContent + "data/quests/quests.csv", "data/quests/quests"},
        {kContent + "books/readme", "books/readme"},
        {kContent + "v1.2/notes", "v1.2/notes"},  // a dot in a folder is no extension
        {kContent + kApplication + "x.txt", kApplication + "x"},
        {"assets/other/books/mylibrary.json", std::nullopt},
        {"Assets/0 Game Content/ResourcesAB/books/mylibrary.json", std::nullopt},  // ordinal, as listed
    };
    for (const auto& c : cases) EXPECT_EQ(ResourcesEx::ResourceKeyOf(c.assetName), c.key) << c.assetName;
}

// With no table yet, a load must go straight to the built-in files instead of reading through the
// null pointer.
TEST_F(ResourcesExTest, BeforeTheFirstPassEveryPathIsBuiltIn) {
    EXPECT_FALSE(ResourcesEx::files);
    EXPECT_EQ(TextOf(ResourcesEx::LoadText("books/myLibrary")), "{\"source\": \"built-in\"}\n");
    auto popup = ResourcesEx::Load<Template>("popups/popupstore");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->Root().FindChild("BuiltInPanel"));
}

// Keys are stored in lower case and the asked path is lowered to match, so callers may use any
// spelling.
TEST_F(ResourcesExTest, APathAPackageListsComesFromThePackageInAnyCase) {
    ServeLibraryAndBook();
    auto abm = Pass({"game/library", "game/marivane_1"});

    EXPECT_EQ(TextOf(ResourcesEx::LoadText("books/myLibrary")), R"({"source": "book"})")
        << "the later package wins";
    EXPECT_EQ(TextOf(ResourcesEx::LoadText("BOOKS/MYLIBRARY")), R"({"source": "book"})");
    for (const char* path : {"Books/BooksData/Marivane_1/Narrative/Narrative_S01_E001",
                             "books/booksdata/marivane_1/narrative/narrative_s01_e001"}) {
        EXPECT_EQ(TextOf(ResourcesEx::LoadText(path)), "episode") << path;
    }
    auto popup = ResourcesEx::Load<Template>("Popups/PopupStore");
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->Root().FindChild("PackagePanel"));
    // The name keeps its capitals although the asset name is all lower case, so it must come from
    // the entry's mixed-case path.
    EXPECT_EQ(popup->Name(), "PopupStore");
    auto cover = ResourcesEx::Load<PictureAsset>("Books/BooksData/Marivane_1/Cover");
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->bytes, "png");

    EXPECT_EQ(TextOf(ResourcesEx::LoadText("books/builtInOnly")), "{\"source\": \"built-in only\"}\n")
        << "an asset with neither prefix is never reached";
}

TEST_F(ResourcesExTest, AListedPathThatThePackageCannotGiveIsNothing) {
    ServeLibraryAndBook();
    auto abm = Pass({"game/library", "game/marivane_1"});
    // A built-in template of this path exists, but the package lists the path as text.
    EXPECT_FALSE(ResourcesEx::Load<Template>("Books/BooksData/Marivane_1/Narrative/Narrative_S01_E001"));
    // The plain loader finds a template at this same path, which proves that the refusal above
    // comes from the package's claim on the path.
    ASSERT_TRUE(engine::Resources::Load<Template>("Books/BooksData/Marivane_1/Narrative/Narrative_S01_E001"));

    // Released packages stay registered and give nothing until the lookup is reset.
    abm->Dispose();
    // A built-in copy exists for this path, yet it isn't used while the table still lists it.
    // Falling back quietly would mix built-in and downloaded content.
    EXPECT_FALSE(ResourcesEx::LoadText("books/myLibrary"));
    EXPECT_FALSE(ResourcesEx::Load<Template>("popups/popupstore"));
    ResourcesEx::Reset();
    EXPECT_EQ(TextOf(ResourcesEx::LoadText("books/myLibrary")), "{\"source\": \"built-in\"}\n");
}

// What counts is the list given to the pass, not what the storage could serve. The book's package
// is served here but not asked for, so its paths stay built in.
TEST_F(ResourcesExTest, APassRegistersOnlyItsLoadedPackages) {
    ServeLibraryAndBook();
    auto abm = Pass({"game/library"});
    EXPECT_EQ(TextOf(ResourcesEx::LoadText("books/myLibrary")), R"({"source": "library"})");
    EXPECT_EQ(ResourcesEx::bundles->size(), 1u);
    EXPECT_EQ(TextOf(ResourcesEx::LoadText("books/booksdata/marivane_1/narrative/narrative_s01_e001")),
              "{\"children\": [{\"name\": \"BuiltInEpisode\"}]}\n")
        << "the book's package was not part of the pass: the built-in copy answers";

    // The failing package is asked for first, to show that it doesn't stop the one after it from
    // being registered.
    web->Answer(std::string(kPackageFolder) + "game/missing", engine::web::FakeAnswer::Status(404));
    auto failed = Pass({"game/missing", "game/library"});
    EXPECT_EQ(ResourcesEx::bundles->size(), 1u) << "a package that failed is not registered";
    EXPECT_TRUE(ResourcesEx::files->contains("books/mylibrary"));
}

TEST_F(ResourcesExTest, PathsThatCouldLeaveTheRootAreRefusedEverywhere) {
    ServeLibraryAndBook();
    auto abm = Pass({"game/library"});
    (*ResourcesEx::files)["../books/mylibrary"] = {kContent + "books/mylibrary.json", "game/library"};
    // The length is given because a plain C string would end at the NUL: the path has 15
    // characters and the NUL makes 16.
    const std::string withNul("books/myLibrary\0", 16);
    for (const std::string& path :
         {std::string("../books/myLibrary"), std::string("books/../books/myLibrary"),
          std::string("/books/myLibrary"), std::string("books\\myLibrary"), withNul}) {
        // The same five checks run for each path, so the trace is needed to tell which one failed.
        SCOPED_TRACE(path);
        EXPECT_FALSE(ResourcesEx::LoadText(path));
        // Each entry point is tried, since a refusal in only one of them would leave the others
        // open. The first path is even listed in the table above, so the refusal has to come
        // before the lookup.
        EXPECT_FALSE(ResourcesEx::LoadBytes(path));
        EXPECT_FALSE(ResourcesEx::Load<Template>(path));
        EXPECT_FALSE(engine::Resources::LoadText(path));
        EXPECT_FALSE(engine::Resources::Load<Template>(path));
    }
}

}  // namespace
}  // namespace gametest
