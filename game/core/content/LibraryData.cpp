/*
 * Turns the catalogue text into shared shelf and book records and answers lookups by key or id
 * from them. Init loads the text, ParseCatalogue builds a complete Root apart from the current
 * one, and a good result then replaces `catalogue` in one step. Book and shelf lookups give none
 * while there is no catalogue. Covers and data files are found by paths built from the lower-cased
 * book key. GetBookInfo keeps its own cache and, on a fresh read, also passes data on to the cast
 * and the wardrobe catalogue.
 */
#include "game/core/content/LibraryData.h"

#include <cstdlib>

#include "engine/log/Log.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/ports/Port.h"
#include "game/core/ports/WardrobeCatalogue.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/Game.h"

// The strings in these tables are the member names in the JSON, so renaming one breaks reading
// existing files. Each specialization has to stand above the first code that reads its record
// type.
template <>
struct records::FieldTable<LibraryData::Info> {
    using Info = LibraryData::Info;
    static constexpr auto fields =
        std::tuple{records::Field("version", &Info::version), records::Field("info", &Info::info)};
};

template <>
struct records::FieldTable<LibraryData::BookVolume> {
    using Volume = LibraryData::BookVolume;
    // ID and firstEpisodeID have no row because they are computed from the volumes later, not
    // read.
    static constexpr auto fields =
        std::tuple{records::Field("name", &Volume::name), records::Field("resume", &Volume::resume),
                   records::Field("episodes", &Volume::episodes)};
};

// The key is the book's entry name, not a member.
template <>
struct records::FieldTable<LibraryData::Book> {
    using Book = LibraryData::Book;
    static constexpr auto fields = std::tuple{records::Field("episodes", &Book::episodes),
                                              records::Field("episodesTotal", &Book::episodesTotal),
                                              records::Field("currentEpisode", &Book::currentEpisode),
                                              records::Field("order", &Book::order),
                                              records::Field("mature", &Book::mature),
                                              records::Field("name", &Book::name),
                                              records::Field("serie", &Book::serie),
                                              records::Field("resume", &Book::resume),
                                              records::Field("finished", &Book::finished),
                                              records::Field("tags", &Book::tags),
                                              records::Field("assets", &Book::assets),
                                              records::Field("volumes", &Book::volumes),
                                              records::Field("scene", &Book::scene),
                                              records::Field("closet", &Book::closet),
                                              records::Field("creation", &Book::creation)};
};

// The books are read apart: they are keyed by their entry names and must be there.
template <>
struct records::FieldTable<LibraryData::BookGroup> {
    using Group = LibraryData::BookGroup;
    static constexpr auto fields =
        std::tuple{records::Field("order", &Group::order), records::Field("tileSize", &Group::tileSize),
                   records::Field("name", &Group::name)};
};

namespace {

// "{0:00}": at least two digits.
std::string TwoDigits(int number) {
    // The sign is put back after padding: 7 gives "07", -3 gives "-03" and 123 stays "123".
    const std::string digits = std::to_string(std::abs(number));
    return (number < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

}  // namespace

// Reads the catalogue as a whole: one bad shelf or book list fails the entire text, and the error
// names the shelf, so a half-read catalogue does not get out.
engine::Result<std::shared_ptr<LibraryData::Root>> LibraryData::ParseCatalogue(std::string_view text) {
    const auto json = records::Parse(text);
    if (!json) return engine::Failure(json.error());
    if (!json.value().is_object()) return engine::Failure("the catalogue is not a JSON object");
    auto info = records::ReadMember<Info>(json.value(), "info");
    if (!info) return engine::Failure(info.error());
    // Shelves are held as raw JSON first because each is read twice below, once for its own fields
    // and once for its books.
    auto shelves = records::ReadMember<FileOrderMap<records::Json>>(json.value(), "groups");
    if (!shelves) return engine::Failure(shelves.error());
    auto root = std::make_shared<Root>();
    root->info = std::move(info).value();
    // A file without "groups" is still a success. The list stays unset, and the lookups treat that
    // as having no books.
    if (!shelves.value()) return root;
    root->groups.emplace();
    for (const auto& [entryName, shelf] : *shelves.value()) {
        auto read = records::Read<BookGroup>(shelf);
        if (!read) return engine::Failure("shelf " + entryName + ": " + read.error());
        auto books = records::ReadMember<FileOrderMap<Book>>(shelf, "books");
        if (!books) return engine::Failure("shelf " + entryName + ": " + books.error());
        // An absent "books" member is an error here, unlike an absent "groups" above.
        if (!books.value()) return engine::Failure("shelf " + entryName + " has no books");
        auto group = std::make_shared<BookGroup>(std::move(read).value());
        for (auto& [bookEntry, record] : *books.value()) {
            record.key = textcase::Lower(bookEntry);
            auto book = std::make_shared<Book>(std::move(record));
            // The ordered list and the name index share one Book object, so a change made through
            // either is seen through both.
            group->books.push_back(book);
            group->byEntryName.emplace(bookEntry, book);
        }
        // The key is lower-cased while the index below keeps the file's spelling: a shelf "Drama"
        // has the key "drama" but is filed under "Drama".
        group->key = textcase::Lower(entryName);
        root->groups->push_back(group);
        root->groupsByEntryName.emplace(entryName, group);
    }
    return root;
}

bool LibraryData::Init() {
    // Cleared first, so each early return below reports failure even though an older catalogue may
    // still be answering lookups.
    Initialized = false;
    const auto text = ResourcesEx::LoadText("books/myLibrary");
    if (!text) return false;
    auto read = ParseCatalogue(*text);
    if (!read) {
        // The previous catalogue stays; the launch flow offers its retry.
        engine::log::Debug("catalogue not read: " + read.error());
        return false;
    }
    catalogue = std::move(read).value();
    Initialized = true;
    return true;
}

void LibraryData::Unload() {
    Initialized = false;
    catalogue.reset();
}

const LibraryData::Info* LibraryData::GetFileInfo() const {
    // The pointer leads into the current Root, so it must not be kept across a later Init or
    // Unload.
    return catalogue && catalogue->info ? &*catalogue->info : nullptr;
}

LibraryData::BookRef LibraryData::GetBook(std::string_view bookKey) const {
    if (!catalogue || !catalogue->groups) return nullptr;
    // Shelves are searched in file order, so a book listed on two of them comes from the earlier
    // one.
    for (const BookGroupRef& group : *catalogue->groups) {
        if (BookRef book = group->GetBook(bookKey)) return book;
    }
    return nullptr;
}

LibraryData::BookRef LibraryData::GetBook() const {
    return GetBook(App::Book());
}

LibraryData::BookRef LibraryData::GetBookByID(int id) const {
    if (!catalogue || !catalogue->groups) return nullptr;
    for (const BookGroupRef& group : *catalogue->groups) {
        // When books on different shelves share a number, the earlier shelf in the file wins.
        if (BookRef book = group->GetBookByID(id)) return book;
    }
    return nullptr;
}

LibraryData::BookGroupRef LibraryData::GetBookGroup(std::string_view key) const {
    if (!catalogue) return nullptr;
    // No test for missing groups is needed: the index is then simply empty.
    const auto it = catalogue->groupsByEntryName.find(textcase::Lower(key));
    return it == catalogue->groupsByEntryName.end() ? nullptr : it->second;
}

LibraryData::Picture LibraryData::GetCover(std::string_view bookKey, int tileSize) const {
    // "Marivane_1" with size 3 gives "Books/Covers/marivane_1/tile3". There is no fallback to
    // another size here.
    return ResourcesEx::Load<engine::PictureAsset>(std::string(RESOURCES_ROOT_PATH_COVERS) +
                                                   textcase::Lower(bookKey) + "/tile" +
                                                   std::to_string(tileSize));
}

LibraryData::Picture LibraryData::GetEpisodeCover(std::string_view bookKey, int fullEpisode) const {
    // File names count from 1 while the argument counts from 0, so episode 4 looks for "ep_05".
    if (Picture cover = ResourcesEx::Load<engine::PictureAsset>(std::string(RESOURCES_ROOT_PATH_COVERS) +
                                                                textcase::Lower(bookKey) + "/ep_" +
                                                                TwoDigits(fullEpisode + 1))) {
        return cover;
    }
    return GetCover(bookKey, 3);
}

LibraryData::Picture LibraryData::GetVolumeCover(std::string_view bookKey, int volume) const {
    // Volume 0 looks for "vol_01"; the same shift by one as for episodes.
    if (Picture cover = ResourcesEx::Load<engine::PictureAsset>(std::string(RESOURCES_ROOT_PATH_COVERS) +
                                                                textcase::Lower(bookKey) + "/vol_" +
                                                                TwoDigits(volume + 1))) {
        return cover;
    }
    return GetCover(bookKey, 3);
}

int LibraryData::PlayingEpisodeOf(std::string_view bookKey) const {
    ::Game* game = App::Game();
    // Without a running game the player counts as being on episode 1. The lower-cased key makes
    // the saved progress independent of how the caller spells the book.
    return game ? game->PlayingEpisodeGet(textcase::Lower(bookKey)) : 1;
}

bool LibraryData::IsBookCompleted(std::string_view bookKey) const {
    const BookRef book = GetBook(bookKey);
    // The comparison is strict: of 10 planned episodes, playing the 10th is not yet completed,
    // while 11 is. An unknown book counts as not completed.
    return book && PlayingEpisodeOf(bookKey) > book->episodesTotal;
}

std::optional<std::string> LibraryData::GetEpisodeResume(std::string_view bookKey) const {
    const BookRef book = GetBook(bookKey);
    if (!book) return std::nullopt;
    // Tested before the episode lookup, because a finished book's episode number lies past the
    // planned total and may have no entry to find.
    if (IsBookCompleted(bookKey)) return book->finished;
    const BookEpisode* episode = book->GetEpisodeInfo(PlayingEpisodeOf(bookKey));
    if (!episode) return std::nullopt;
    // The name goes into rich-text tags for colour and bold, with the summary on the next line; a
    // missing part becomes empty text.
    return "<color=#470717><b>" + episode->name.value_or("") + "</b></color>\n" +
           episode->resume.value_or("");
}

std::shared_ptr<BookInfo> LibraryData::GetBookInfo(std::string_view bookKey, bool useCache) {
    const std::string key = textcase::Lower(bookKey);
    // Without a catalogue nothing is returned, even for a book whose data file is already cached.
    if (!catalogue || !catalogue->groups) return nullptr;
    if (!cache_bookInfo) cache_bookInfo.emplace();
    if (useCache) {
        const auto it = cache_bookInfo->find(key);
        // A null entry records an earlier missing or empty file and counts as a miss, so a file
        // that arrives with a later download is picked up.
        if (it != cache_bookInfo->end() && it->second) return it->second;
    }
    std::shared_ptr<BookInfo> info;
    // The key is both folder and file name: "marivane_1" gives
    // "Books/BooksData/marivane_1/marivane_1".
    const auto text = ResourcesEx::LoadText(std::string(RESOURCES_ROOT_PATH_DATA) + key + "/" + key);
    if (text && !text->empty()) {
        info = BookInfo::Parse(*text);
        if (!info) return nullptr;  // not valid JSON: the cache stays as it was
        // Runs on fresh reads and not on cache hits. If there was no cast at that moment, a later
        // cached call does not make up for it; pass useCache as false to merge again.
        if (Cabaners* cast = App::GetCabaners()) cast->AddAvatarList(info->avatarsInfo, info->tag);
        Port<WardrobeCatalogue>::Get().SetClosetCache(key, *info);
    }
    (*cache_bookInfo)[key] = info;
    return info;
}

void LibraryData::ResetBooksCache() {
    // Both caches are dropped together because the wardrobe entries were primed from these data
    // files; the next GetBookInfo for a book fills both again. Records already handed out stay
    // valid.
    cache_bookInfo.reset();
    Port<WardrobeCatalogue>::Get().ResetCache();
}
