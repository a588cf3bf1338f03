#pragma once
// LibraryData: the book catalogue, a component of the core object reached as
// App::Library(). Init reads "books/myLibrary": shelves (BookGroup) holding books (Book),
// each book its volumes (BookVolume) and, computed on first use, its episodes numbered
// from 1 across the whole book (BookEpisode). Shelves and books keep the file's order;
// the sorted lists sort by "order". A lookup by key lower-cases the asked key and compares
// it with the file's entry names, so an entry named with capitals is listed but never
// found. Everything else about a book hangs off its key ("marivane_1"): its id (the number
// after the first "_"), its resource folders, covers and data file (BookInfo), read on
// request and cached per book. The catalogue and the data files are looked up package
// first, so a downloaded package that carries them replaces the built-in copies.
//
// The catalogue does not load itself: the launch flow, the home screen after new content
// and the episode scene call Init. Records are shared: one kept across a later Init stays
// valid, it is simply no longer the catalogue's. Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/resources/Assets.h"
#include "game/core/content/BookInfo.h"

class LibraryData : public engine::Component {
public:
    static constexpr std::string_view RESOURCES_ROOT_PATH_DATA = "Books/BooksData/";
    static constexpr std::string_view RESOURCES_ROOT_PATH_COVERS = "Books/Covers/";

    // A template of a book's own, by its key: known to the catalogue or not.
    static std::string PrefabPath(std::string_view bookKey, std::string_view file);

    using Picture = std::shared_ptr<engine::PictureAsset>;  // none when missing

    struct Info {
        std::string version;  // not read: the header's presence marks a loaded catalogue
        std::string info;
    };

    struct BookVolume {
        std::string name;
        std::string resume;
        std::vector<std::vector<std::string>> episodes;  // per episode: title, summary
        int ID = 0;                                      // 1-based; computed with the book's episode list
        int firstEpisodeID = 0;                          // book-wide number of its first episode; likewise

        // Element 0 (title) or 1 (summary) of the episode at that 0-based position.
        std::optional<std::string> GetEpisodeName(int volumeEpisodeID) const;
        std::optional<std::string> GetEpisodeResume(int volumeEpisodeID) const;
    };

    struct BookEpisode {
        int ID = 0;                          // 1-based across the whole book
        const BookVolume* volume = nullptr;  // owned by the same book
        int volumeEpisodeID = 0;             // 0-based within the volume
        std::optional<std::string> name;
        std::optional<std::string> resume;
    };

    struct Book {
        int episodes = 0;        // released
        int episodesTotal = 0;   // planned
        int currentEpisode = 1;  // run time only: the episode the player picked last
        int order = 0;           // within the shelf; negative keeps it off the home shelves
        bool mature = false;
        std::string name;
        std::string serie;
        std::string resume;
        std::string finished;  // the resume card once the book is finished
        std::vector<std::string> tags;
        std::vector<std::string> assets;  // download tags, one per content package
        std::vector<BookVolume> volumes;
        std::string scene;
        std::string closet;
        std::string creation;
        std::string key;  // the entry name, lower case

        const std::string& GetName() const { return name; }
        int GetID() const;                  // the number between the first and the second "_"; -1 without one
        std::string GetBookScene() const;   // "MV_Narrative" when empty
        std::string GetBookCloset() const;  // "Closet" when empty
        std::string GetBookCreation() const;  // "CharacterCreation" when empty
        bool IsFullyReleased() const { return episodes >= episodesTotal; }
        std::string GetTags() const;  // joined with " · "
        // True while the book's content must still be downloaded: it has download tags and
        // its data file or one of its tag files is missing or empty.
        bool CheckRequireDownload() const;
        // The episode of a 1-based book-wide number; none out of range.
        const BookEpisode* GetEpisodeInfo(int episodeID);

        std::string GetPathPrefab(std::string_view file) const;
        std::string GetPathCutscene(std::string_view file) const;  // "_CTS" appended when missing
        std::string GetPathCutsceneFolder() const;
        Picture GetCharacterNavigation(std::string_view characterKey) const;

    private:
        std::vector<BookEpisode> episodeList;
        bool episodeListBuilt = false;
    };
    using BookRef = std::shared_ptr<Book>;

    struct BookGroup {
        int order = 0;
        int tileSize = 0;
        std::optional<std::map<std::string, std::string>> name;  // language code -> title
        std::vector<BookRef> books;                              // file order
        std::string key;                                         // the entry name, lower case

        std::string GetName() const;  // the "en" title; "?" and the key without one
        std::vector<BookRef> GetSortedBooks() const;
        BookRef GetBook(std::string_view bookKey) const;
        BookRef GetBookByID(int id) const;

    private:
        friend class LibraryData;
        std::map<std::string, BookRef, std::less<>> byEntryName;
    };
    using BookGroupRef = std::shared_ptr<BookGroup>;

    bool Initialized = false;

    bool Init();
    void Unload();  // the data-file cache stays
    const Info* GetFileInfo() const;

    BookRef GetBook(std::string_view bookKey) const;
    BookRef GetBook() const;  // the current book, App::Book()
    BookRef GetBookByID(int id) const;
    BookGroupRef GetBookGroup(std::string_view key) const;
    // `preferred` when the catalogue has it, else the first book with a released episode
    // in shelf order; "" when there is none.
    std::string FirstReleasedBook(std::string_view preferred) const;
    std::vector<BookGroupRef> GetSortedBooksGroups() const;

    Picture GetCover(std::string_view bookKey, int tileSize) const;
    // 0-based book-wide episode (-1: not yet released, ep_00) and 0-based volume; the tile
    // cover of size 3 when the picture is missing.
    Picture GetEpisodeCover(std::string_view bookKey, int fullEpisode) const;
    Picture GetVolumeCover(std::string_view bookKey, int volume) const;

    // The resume card for the player's current episode; none when the book is not in the
    // catalogue or its volumes do not list that episode.
    std::optional<std::string> GetEpisodeResume(std::string_view bookKey) const;
    // The player's current episode is beyond the book's planned total.
    bool IsBookCompleted(std::string_view bookKey) const;

    // The book's data file, cached per book. A missing or empty file gives none and is
    // read again next time; a file that is not valid JSON gives none and leaves the cache
    // as it was. A fresh read merges the cast and primes the wardrobe cache.
    std::shared_ptr<BookInfo> GetBookInfo(std::string_view bookKey, bool useCache = true);
    void ResetBooksCache();  // also resets the wardrobe cache

private:
    struct Root {
        std::optional<Info> info;
        std::optional<std::vector<BookGroupRef>> groups;  // file order
        std::map<std::string, BookGroupRef, std::less<>> groupsByEntryName;
    };
    static engine::Result<std::shared_ptr<Root>> ParseCatalogue(std::string_view text);
    int PlayingEpisodeOf(std::string_view bookKey) const;

    std::shared_ptr<Root> catalogue;
    std::optional<std::map<std::string, std::shared_ptr<BookInfo>>> cache_bookInfo;
};
