/*
 * Runs the book library against small JSON catalogues written by each test, then asks it for
 * shelves, books, episodes, covers and download state. A test either loads a catalogue through the
 * fixture or writes files itself, and then it must publish them before Init or a query can be
 * expected to see them. The library, the save, the chosen book and the resource lookup are state
 * that the calls share, so the order of steps inside a test matters. The last test goes furthest:
 * it puts a content package over the built-in files and checks that the same queries follow it.
 */
#include <string>
#include <vector>

#include "engine/packages/AssetNames.h"
#include "engine/packages/Package.h"
#include "engine/packages/PackageWriter.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "support/CatalogueFixture.h"

namespace {

// Takes the fixture's default setup, in which no catalogue exists until a test writes one. The
// first Init of AFailedInitKeepsThePreviousCatalogue depends on that.
class LibraryDataTest : public gametest::CatalogueTest {};

// Shelves and books out of "order", a capitalised shelf and book, the same key on two shelves.
constexpr const char* kShelves = R"({
  "info": {"version": "3", "info": "test"},
  "groups": {
    "second": {"order": 2, "tileSize": 2, "name": {"en": "Second"}, "books": {
      "marivane_3": {"order": 5, "name": "Three"},
      "Marivane_9": {"order": 1, "name": "Nine"},
      "marivane_1": {"order": 3, "name": "Duplicate"}}},
    "First": {"order": 1, "name": {"fr": "Premier"}, "books": {
      "marivane_1": {"order": 0, "name": "One"}}},
    "third": {"order": 0, "books": {}}
  }
})";

// Works on any range of pointers to records with a key, so it serves shelves and books alike. It
// keeps the range's order, which lets one comparison check both the content and the order.
std::vector<std::string> Keys(const auto& records) {
    std::vector<std::string> keys;
    for (const auto& record : records) keys.push_back(record->key);
    return keys;
}

// The file lists second, First, third with orders 2, 1, 0, so the sorted shelves come out
// reversed. Keys are reported in lower case: "First" appears as "first".
TEST_F(LibraryDataTest, ShelvesAndBooksKeepFileOrderAndSortByOrder) {
    LoadCatalogue(kShelves);
    ASSERT_NE(Library().GetFileInfo(), nullptr);
    EXPECT_EQ(Library().GetFileInfo()->version, "3");

    EXPECT_EQ(Keys(Library().GetSortedBooksGroups()), (std::vector<std::string>{"third", "first", "second"}));
    const auto second = Library().GetBookGroup("SECOND");
    ASSERT_NE(second, nullptr);
    // The plain list stays in file order although its order values are 5, 1, 3. GetSortedBooks
    // arranges the same books as 1, 3, 5 and must leave the list itself alone.
    EXPECT_EQ(Keys(second->books), (std::vector<std::string>{"marivane_3", "marivane_9", "marivane_1"}));
    EXPECT_EQ(Keys(second->GetSortedBooks()),
              (std::vector<std::string>{"marivane_9", "marivane_1", "marivane_3"}));
    // A shelf's name comes from its "en" entry. Without one, a question mark and the lower-cased
    // key stand in, so a gap in the catalogue shows up on screen instead of as an empty title.
    EXPECT_EQ(second->GetName(), "Second");
    EXPECT_EQ(Library().GetSortedBooksGroups()[0]->GetName(), "?third");  // no "name"
    EXPECT_EQ(Library().GetSortedBooksGroups()[1]->GetName(), "?first");  // no "en" entry
}

// Only the asked key is lowered before the comparison, not the key in the file. A key with a
// capital in the file therefore can't be reached by any spelling, not even its own.
TEST_F(LibraryDataTest, LookupsByKeyLowerTheAskedKeyAndMatchTheFileExactly) {
    LoadCatalogue(kShelves);
    const struct {
        const char* asked;
        const char* name;  // nullptr: not found
    } books[] = {
        {"marivane_1", "Duplicate"},  // the shelf first in the file wins
        {"MARIVANE_3", "Three"},
        {"marivane_9", nullptr},  // listed as Marivane_9, so never found by key
        {"", nullptr},
        {"marivane_7", nullptr},
    };
    // The null check has to be an ASSERT because the next line reads through the pointer. The
    // asked key is streamed so that a failure names its row.
    for (const auto& c : books) {
        const auto book = Library().GetBook(c.asked);
        if (c.name) {
            ASSERT_NE(book, nullptr) << c.asked;
            EXPECT_EQ(book->name, c.name) << c.asked;
        } else {
            EXPECT_EQ(book, nullptr) << c.asked;
        }
    }
    EXPECT_EQ(Library().GetBookGroup("first"), nullptr);  // listed as First
    // Two books give id 1, "One" and "Duplicate", and file order decides here as it does for keys.
    // Id 9 reaches the book that no key lookup can find.
    EXPECT_EQ(Library().GetBookByID(1)->name, "Duplicate");
    EXPECT_EQ(Library().GetBookByID(9)->name, "Nine");  // ids come from the lower-cased key
    EXPECT_EQ(Library().GetBookByID(-1), nullptr);

    // GetBook without a key answers for the book chosen in App, so the choice has to be made
    // first.
    App::SetBook("marivane_3");
    EXPECT_EQ(Library().GetBook()->name, "Three");
}

// Episode numbers start at 1 and run on from one volume to the next. The first volume holds three,
// so the second starts at 4, and episode 5 sits at position 5 - 4 = 1 inside it.
TEST_F(LibraryDataTest, EpisodesAreNumberedAcrossTheWholeBook) {
    // The second volume claims ID 7, yet the cases expect 2: a volume's ID comes from its place in
    // the list, not from the file.
    LoadCatalogue(R"({"info": {}, "groups": {"s": {"books": {"marivane_1": {"volumes": [
        {"name": "One", "episodes": [["E1", "R1"], ["E2", "R2"], ["E3"]]},
        {"name": "Two", "ID": 7, "episodes": [["E4", "R4"], ["E5", "R5"]]}]}}}}})");
    const auto book = Library().GetBook("marivane_1");
    const struct {
        int episode;
        int volume, firstEpisode, position;
        const char* name;
        const char* resume;  // nullptr: none
    } cases[] = {{1, 1, 1, 0, "E1", "R1"},
                 {3, 1, 1, 2, "E3", nullptr},
                 {4, 2, 4, 0, "E4", "R4"},
                 {5, 2, 4, 1, "E5", "R5"}};
    for (const auto& c : cases) {
        const LibraryData::BookEpisode* episode = book->GetEpisodeInfo(c.episode);
        ASSERT_NE(episode, nullptr) << c.episode;
        EXPECT_EQ(episode->ID, c.episode);
        EXPECT_EQ(episode->volume->ID, c.volume) << c.episode;
        EXPECT_EQ(episode->volume->firstEpisodeID, c.firstEpisode) << c.episode;
        EXPECT_EQ(episode->volumeEpisodeID, c.position) << c.episode;
        EXPECT_EQ(episode->name, c.name);
        // A row with a name alone, such as E3, has no resume at all, which is different from an
        // empty one.
        EXPECT_EQ(episode->resume, c.resume ? std::optional<std::string>(c.resume) : std::nullopt)
            << c.episode;
    }
    // The book has five episodes, so 0 and 6 are the nearest numbers outside the range.
    EXPECT_EQ(book->GetEpisodeInfo(0), nullptr);
    EXPECT_EQ(book->GetEpisodeInfo(6), nullptr);
    // A volume's own getters count from 0, unlike the book's episode numbers. Position -1 is out
    // of range, while position 2 is E3, which exists but has no resume; both give nullopt.
    EXPECT_EQ(book->volumes[0].GetEpisodeName(-1), std::nullopt);
    EXPECT_EQ(book->volumes[0].GetEpisodeResume(2), std::nullopt);
}

// Full release compares the released count with the planned one: 2 of 3 is not enough, 10 of 10
// is. Completion goes by the saved episode instead: with three planned, 3 still leaves the book
// open and 4 completes it.
TEST_F(LibraryDataTest, ReleasedPlannedAndTheResumeCard) {
    LoadCatalogue(R"({"info": {}, "groups": {"s": {"books": {
        "marivane_1": {"episodes": 2, "episodesTotal": 3, "finished": "The end.",
                       "volumes": [{"episodes": [["Arrival", "You arrive."], ["Night"]]}]},
        "marivane_2": {"episodes": 10, "episodesTotal": 10}}}}})");
    EXPECT_FALSE(Library().GetBook("marivane_1")->IsFullyReleased());
    EXPECT_TRUE(Library().GetBook("marivane_2")->IsFullyReleased());

    // The card is the episode's name in bold and colour, a line break, then its resume. A missing
    // resume leaves the text after the break empty, and a completed book shows its "finished" text
    // without any markup.
    const struct {
        int playing;
        bool completed;
        std::optional<std::string> card;
    } cases[] = {
        {1, false, "<color=#470717><b>Arrival</b></color>\nYou arrive."},
        {2, false, "<color=#470717><b>Night</b></color>\n"},
        {3, false, std::nullopt},  // planned but not listed: the caller keeps its card
        {4, true, "The end."},
    };
    for (const auto& c : cases) {
        // Progress is read from the book's own save node at each query, so every case just
        // overwrites the last one and the catalogue isn't loaded again.
        Save().SetInt("episode", c.playing, &Save().GetBookNode("marivane_1"));
        EXPECT_EQ(Library().IsBookCompleted("marivane_1"), c.completed) << c.playing;
        EXPECT_EQ(Library().GetEpisodeResume("MARIVANE_1"), c.card) << c.playing;
    }
    // A key the catalogue lacks gives plain negative answers, so callers needn't look the book up
    // first.
    EXPECT_FALSE(Library().IsBookCompleted("marivane_7"));
    EXPECT_EQ(Library().GetEpisodeResume("marivane_7"), std::nullopt);
}

TEST_F(LibraryDataTest, BookNamesTagsAndPathsTakeTheirDefaults) {
    LoadCatalogue(R"({"info": {}, "groups": {"s": {"books": {
        "marivane_1": {"scene": "", "creation": "Maker", "tags": ["Romance", "Drama", "Summer"]},
        "marivane_2": {"scene": "Lodge"}}}}})");
    const auto one = Library().GetBook("marivane_1");
    // An empty "scene" counts as a missing one and gives the default scene name.
    EXPECT_EQ(one->GetBookScene(), "MV_Narrative");
    EXPECT_EQ(one->GetBookCloset(), "Closet");
    EXPECT_EQ(one->GetBookCreation(), "Maker");
    // Tags keep their file order and are joined by a spaced middle dot. A book without tags gives
    // an empty string with no stray separator.
    EXPECT_EQ(one->GetTags(), "Romance \u00B7 Drama \u00B7 Summer");
    EXPECT_EQ(one->currentEpisode, 1);
    const auto two = Library().GetBook("marivane_2");
    EXPECT_EQ(two->GetBookScene(), "Lodge");
    EXPECT_EQ(two->GetTags(), "");

    // Paths are built from the book's key and carry no file extension. The _CTS ending is added
    // only when it is missing, so both spellings of a cutscene lead to one path.
    EXPECT_EQ(one->GetPathPrefab("Closet"), "Books/BooksData/marivane_1/Prefabs/Closet");
    EXPECT_EQ(one->GetPathCutscene("Intro"), "Books/BooksData/marivane_1/Cutscenes/Intro_CTS");
    EXPECT_EQ(one->GetPathCutscene("Intro_CTS"), "Books/BooksData/marivane_1/Cutscenes/Intro_CTS");
    EXPECT_EQ(one->GetPathCutsceneFolder(), "Books/BooksData/marivane_1/Cutscenes/");
}

// Init must parse and check the whole file before it replaces anything. If it filled the live
// catalogue while reading, a file that breaks halfway would cost the player the books already
// loaded.
TEST_F(LibraryDataTest, AFailedInitKeepsThePreviousCatalogue) {
    EXPECT_FALSE(Library().Init());  // no catalogue file at all
    EXPECT_EQ(Library().GetBook("marivane_1"), nullptr);

    LoadCatalogue(R"({"info": {}, "groups": {"s": {"books": {"marivane_1": {"name": "Kept"}}}}})");
    // The last text is valid JSON, but its root is an array where an object is needed.
    for (const char* broken : {
             R"({"info": {}, "groups": {"s": {"books": {)",     // not JSON
             R"({"info": {}, "groups": {"s": {"order": 1}}})",  // a shelf without books
             R"({"info": {}, "groups": {"s": {"books": {"b_1": {"episodes": "5"}}}}})",  // a member of the
                                                                                         // wrong kind
             R"([1, 2])",
         }) {
        Write("Books/myLibrary.json", broken);
        Publish();
        EXPECT_FALSE(Library().Init()) << broken;
        // The flag tells how the last Init ended, not whether books are there: it is false here
        // while the earlier catalogue still answers.
        EXPECT_FALSE(Library().Initialized);
        ASSERT_NE(Library().GetBook("marivane_1"), nullptr) << broken;
        EXPECT_EQ(Library().GetBook("marivane_1")->name, "Kept");
    }

    // Unlike a failed Init, Unload drops the kept catalogue, header and shelves included.
    Library().Unload();
    EXPECT_EQ(Library().GetFileInfo(), nullptr);
    EXPECT_EQ(Library().GetBook("marivane_1"), nullptr);
    EXPECT_TRUE(Library().GetSortedBooksGroups().empty());
}

// The texts go down level by level, from the header to an episode row and a translated name. Most
// leave out "info", which can't be what fails them, because a catalogue without a header loads.
TEST_F(LibraryDataTest, EveryLevelOfTheCatalogueMustBeOfItsKind) {
    for (const char* broken : {
             R"({"info": "3"})",
             R"({"groups": []})",
             R"({"groups": {"s": 1}})",
             R"({"groups": {"s": {"books": null}}})",
             R"({"groups": {"s": {"books": {"b_1": []}}}})",
             R"({"groups": {"s": {"books": {"b_1": {"volumes": {}}}}}})",
             R"({"groups": {"s": {"books": {"b_1": {"volumes": [null]}}}}})",
             R"({"groups": {"s": {"books": {"b_1": {"volumes": [{"episodes": ["a"]}]}}}}})",
             R"({"groups": {"s": {"name": {"en": 1}, "books": {}}}})",
         }) {
        Write("Books/myLibrary.json", broken);
        Publish();
        EXPECT_FALSE(Library().Init()) << broken;
    }
    // A null passes for the header, the volumes and the name, where it means the same as leaving
    // them out. It doesn't pass for "books" or for an entry of the volume list, as the cases above
    // show.
    LoadCatalogue(R"({"info": null, "groups": {"s": {"books": {"b_1": {"volumes": null, "name": null}}}}})");
    EXPECT_EQ(Library().GetFileInfo(), nullptr);
    EXPECT_TRUE(Library().GetBook("b_1")->volumes.empty());
}

// A missing header is no error for Init, but GetFileInfo stays null, just as it is after Unload.
// Code that goes by the header sees no catalogue even though Initialized is true.
TEST_F(LibraryDataTest, ACatalogueWithoutHeaderLoadsButCountsAsNotLoaded) {
    LoadCatalogue(R"({"groups": {}})");
    EXPECT_TRUE(Library().Initialized);
    EXPECT_EQ(Library().GetFileInfo(), nullptr);
}

// A book with download tags is ready only when its data file exists and each tag has a file that
// isn't empty. One gap is enough to require the download.
TEST_F(LibraryDataTest, DownloadCheckWantsTheDataFileAndEveryTagFile) {
    LoadCatalogue(R"({"info": {}, "groups": {"s": {"books": {
        "a_1": {},
        "b_2": {"assets": ["main"]},
        "c_3": {"assets": ["main", "art"]},
        "d_4": {"assets": ["main", "art"]},
        "e_5": {"assets": ["main", "art"]}}}}})");
    // These three books get the same data file and first tag file, so only the second tag can tell
    // them apart. b_2 is left out and fails for want of its data file.
    for (const char* key : {"c_3", "d_4", "e_5"}) {
        Write(std::string("Books/BooksData/") + key + "/" + key + ".json", "{}");
        Write(std::string("Books/BooksData/") + key + "/downloadTags/main.txt", "main");
    }
    Write("Books/BooksData/d_4/downloadTags/art.txt", "");
    Write("Books/BooksData/e_5/downloadTags/art.txt", "art");
    // The catalogue was loaded before these files were written, so the check has to look for them
    // when it is called, not when the book is read.
    Publish();
    const struct {
        const char* key;
        bool required;
    } cases[] = {
        {"a_1", false},  // no download tags: never, even without a data file
        {"b_2", true},   // no data file
        {"c_3", true},   // the second tag file is missing
        {"d_4", true},   // the second tag file is empty
        {"e_5", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Library().GetBook(c.key)->CheckRequireDownload(), c.required) << c.key;
}

// Episode and volume covers are asked for from 0, but the files count from 1 with two digits:
// index 3 reads ep_04 and index 9 reads vol_10. Index -1 therefore lands on ep_00. Where the
// numbered file is missing, tile3 answers.
TEST_F(LibraryDataTest, CoversFallBackToTheLargeTile) {
    Write("Books/Covers/marivane_1/tile3.png", "tile3");
    Write("Books/Covers/marivane_1/ep_00.png", "ep_00");
    Write("Books/Covers/marivane_1/ep_04.png", "ep_04");
    Write("Books/Covers/marivane_1/vol_10.png", "vol_10");
    Publish();
    // Turns a null picture into a word, so a missing cover can be compared like any other and is
    // never read through.
    const auto bytes = [](const LibraryData::Picture& picture) { return picture ? picture->bytes : "none"; };
    EXPECT_EQ(bytes(Library().GetCover("MARIVANE_1", 3)), "tile3");
    // GetCover has no fall-back of its own: size 2 is missing and gives nothing although tile3
    // exists.
    EXPECT_EQ(bytes(Library().GetCover("marivane_1", 2)), "none");
    EXPECT_EQ(bytes(Library().GetEpisodeCover("marivane_1", -1)), "ep_00");  // not yet released
    EXPECT_EQ(bytes(Library().GetEpisodeCover("marivane_1", 3)), "ep_04");
    EXPECT_EQ(bytes(Library().GetEpisodeCover("marivane_1", 5)), "tile3");
    EXPECT_EQ(bytes(Library().GetVolumeCover("marivane_1", 9)), "vol_10");
    EXPECT_EQ(bytes(Library().GetVolumeCover("marivane_1", 0)), "tile3");
    EXPECT_EQ(bytes(Library().GetEpisodeCover("marivane_2", 0)), "none");  // the fall-back is missing too
}

// The built-in data file exists but its tag file doesn't, so the book needs a download at first.
// The package then brings the tag file along with newer copies of the catalogue and the data.
TEST_F(LibraryDataTest, ABooksPackageReplacesTheBuiltInFilesAndResolvesItsTag) {
    LoadCatalogue(
        R"({"info": {}, "groups": {"s": {"books": {"marivane_1": {"name": "Built in", "assets": ["main"]}}}}})");
    WriteBookData("marivane_1", R"({"tag": "built in"})");
    ASSERT_TRUE(Library().GetBook("marivane_1")->CheckRequireDownload());

    // What a content pass registers: the package's assets under their resource keys.
    const std::string prefix(engine::packages::ContentAssetPrefix);
    const std::vector<engine::packages::PackageEntry> entries{
        {prefix + "books/mylibrary.json",
         R"({"info": {}, "groups": {"s": {"books": {"marivane_1": {"name": "Downloaded", "assets": ["main"]}}}}})",
         "Books/myLibrary.json"},
        {prefix + "books/booksdata/marivane_1/marivane_1.json", R"({"tag": "downloaded"})",
         "Books/BooksData/marivane_1/marivane_1.json"},
        {prefix + "books/booksdata/marivane_1/downloadtags/main.txt", "main",
         "Books/BooksData/marivane_1/downloadTags/main.txt"},
    };
    // The name given here must match the one used in the bundle table and in each resource item
    // below, since that name links a path to its package.
    auto package =
        engine::packages::Package::OpenBytes(*engine::packages::WritePackage(entries), "game/marivane_1");
    ASSERT_NE(package, nullptr);
    // Reset comes before the tables are filled, so nothing registered earlier can answer in place
    // of this package.
    ResourcesEx::Reset();
    ResourcesEx::bundles->emplace("game/marivane_1", package);
    for (const auto& entry : entries) {
        // ResourceKeyOf gives nothing for a name without a known prefix. Each entry above starts
        // with the content prefix, so the result can be read directly.
        ResourcesEx::files->emplace(*ResourcesEx::ResourceKeyOf(entry.assetName),
                                    ResourceItem{entry.assetName, "game/marivane_1"});
    }

    // The book read from the built-in catalogue already sees the package's files. Its name,
    // though, was copied when the catalogue was read and changes only with the next Init.
    EXPECT_FALSE(Library().GetBook("marivane_1")->CheckRequireDownload());
    ASSERT_TRUE(Library().Init());
    EXPECT_EQ(Library().GetBook("marivane_1")->name, "Downloaded");
    EXPECT_EQ(Library().GetBookInfo("marivane_1")->tag, "downloaded");
}

}  // namespace
