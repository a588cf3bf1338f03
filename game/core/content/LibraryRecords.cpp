// The catalogue's records: shelves, books, volumes and the book-wide episode numbering.
#include <algorithm>
#include <charconv>

#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/TextCase.h"

namespace {

// Both indices are checked before use, so a negative position, one past the last episode or an
// entry too short for the element gives none instead of reading out of bounds. Each episode is a
// list of texts with the name in slot 0 and the resume in slot 1; an entry holding just a name
// yields none for its resume.
std::optional<std::string> Element(const std::vector<std::vector<std::string>>& episodes, int position,
                                   std::size_t element) {
    if (position < 0 || static_cast<std::size_t>(position) >= episodes.size()) return std::nullopt;
    const auto& entry = episodes[static_cast<std::size_t>(position)];
    if (element >= entry.size()) return std::nullopt;
    return entry[element];
}

// The vector is taken by value, so sorting leaves the caller's list in its stored order. The sort
// is stable: records with equal order values keep their relative positions. Null pointers must not
// be in the list, since the comparison dereferences both sides.
template <class Record>
std::vector<std::shared_ptr<Record>> SortedByOrder(std::vector<std::shared_ptr<Record>> records) {
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& a, const auto& b) { return a->order < b->order; });
    return records;
}

}  // namespace

std::optional<std::string> LibraryData::BookVolume::GetEpisodeName(int volumeEpisodeID) const {
    return Element(episodes, volumeEpisodeID, 0);
}

std::optional<std::string> LibraryData::BookVolume::GetEpisodeResume(int volumeEpisodeID) const {
    return Element(episodes, volumeEpisodeID, 1);
}

// Reads the number between the first and second underscore, or up to the end when there is no
// second one: "marivane_1" gives 1. A key without a readable number gives -1.
int LibraryData::Book::GetID() const {
    const auto first = key.find('_');
    if (first == std::string::npos) return -1;
    const auto second = key.find('_', first + 1);
    // The count leaves out both underscores: in "marivane_12_x" they stand at 8 and 11, so 11 - 8
    // - 1 = 2 characters, "12", are taken.
    const std::string_view digits = std::string_view(key).substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    int id = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    // from_chars stops at the first character that doesn't fit, so the end check turns down "1a",
    // and the error check covers numbers too large for int.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return -1;
    return id;
}

std::string LibraryData::Book::GetBookScene() const {
    return scene.empty() ? "MV_Narrative" : scene;
}

std::string LibraryData::Book::GetBookCloset() const {
    return closet.empty() ? "Closet" : closet;
}

std::string LibraryData::Book::GetBookCreation() const {
    return creation.empty() ? "CharacterCreation" : creation;
}

// The separator goes in only once some text has been collected, so none stands before the first
// tag and an empty list gives an empty string.
std::string LibraryData::Book::GetTags() const {
    std::string joined;
    for (const std::string& tag : tags) {
        if (!joined.empty()) joined += " \u00B7 ";
        joined += tag;
    }
    return joined;
}

// A book that lists no assets never needs a download. Otherwise its own data file and the file of
// every tag must load, and the first one missing settles the answer.
bool LibraryData::Book::CheckRequireDownload() const {
    if (assets.empty()) return false;
    if (!ResourcesEx::LoadText("books/booksdata/" + key + "/" + key)) return true;
    for (const std::string& tag : assets) {
        const auto text =
            ResourcesEx::LoadText(std::string(RESOURCES_ROOT_PATH_DATA) + key + "/downloadTags/" + tag);
        // An empty tag file counts as missing, just like one that can't be loaded.
        if (!text || text->empty()) return true;
    }
    return false;
}

// The first call numbers the episodes across all volumes and fills in each volume's ID and
// firstEpisodeID; until then those fields aren't set here. With volumes of 3 and 2 episodes, the
// second starts at 4, and episode 5 is position 1 in it. The list is built once, so volumes
// changed later aren't picked up, and its entries point into volumes, which must stay in place.
const LibraryData::BookEpisode* LibraryData::Book::GetEpisodeInfo(int episodeID) {
    if (!episodeListBuilt) {
        episodeListBuilt = true;
        int next = 1;
        for (std::size_t i = 0; i < volumes.size(); ++i) {
            BookVolume& volume = volumes[i];
            volume.ID = static_cast<int>(i) + 1;
            volume.firstEpisodeID = next;
            for (std::size_t j = 0; j < volume.episodes.size(); ++j) {
                const int position = static_cast<int>(j);
                episodeList.push_back({next + position, &volume, position, volume.GetEpisodeName(position),
                                       volume.GetEpisodeResume(position)});
            }
            next += static_cast<int>(volume.episodes.size());
        }
    }
    // Book-wide numbers start at 1 while the list starts at 0, so 0, negatives and numbers past
    // the last episode give null.
    if (episodeID < 1 || static_cast<std::size_t>(episodeID) > episodeList.size()) return nullptr;
    return &episodeList[static_cast<std::size_t>(episodeID) - 1];
}

std::string LibraryData::PrefabPath(std::string_view bookKey, std::string_view file) {
    return std::string(RESOURCES_ROOT_PATH_DATA) + std::string(bookKey) + "/Prefabs/" + std::string(file);
}

std::string LibraryData::Book::GetPathPrefab(std::string_view file) const {
    return PrefabPath(key, file);
}

// Accepts the name with or without its ending: "intro" and "intro_CTS" both lead to "intro_CTS".
// The match is case-sensitive.
std::string LibraryData::Book::GetPathCutscene(std::string_view file) const {
    const bool marked = file.ends_with("_CTS");
    return std::string(RESOURCES_ROOT_PATH_DATA) + key + "/Cutscenes/" + std::string(file) +
           (marked ? "" : "_CTS");
}

std::string LibraryData::Book::GetPathCutsceneFolder() const {
    return std::string(RESOURCES_ROOT_PATH_DATA) + key + "/Cutscenes/";
}

LibraryData::Picture LibraryData::Book::GetCharacterNavigation(std::string_view characterKey) const {
    return ResourcesEx::Load<engine::PictureAsset>(std::string(RESOURCES_ROOT_PATH_DATA) + key +
                                                   "/Navigation/" + std::string(characterKey));
}

std::string LibraryData::BookGroup::GetName() const {
    if (name) {
        if (const auto it = name->find("en"); it != name->end()) return it->second;
    }
    return "?" + key;
}

std::vector<LibraryData::BookRef> LibraryData::BookGroup::GetSortedBooks() const {
    return SortedByOrder(books);
}

// The key is lowered before the search, so callers may use any case, but entries must be stored in
// byEntryName under lower-case keys to be found.
LibraryData::BookRef LibraryData::BookGroup::GetBook(std::string_view bookKey) const {
    const auto it = byEntryName.find(textcase::Lower(bookKey));
    return it == byEntryName.end() ? nullptr : it->second;
}

LibraryData::BookRef LibraryData::BookGroup::GetBookByID(int id) const {
    for (const BookRef& book : books) {
        if (book->GetID() == id) return book;
    }
    return nullptr;
}

// A preferred book that exists is returned even when it has no episodes. Otherwise groups and
// their books are walked in display order until one has episodes; an empty string means none has.
std::string LibraryData::FirstReleasedBook(std::string_view preferred) const {
    if (GetBook(preferred)) return std::string(preferred);
    for (const auto& group : GetSortedBooksGroups()) {
        for (const auto& book : group->GetSortedBooks()) {
            if (book->episodes > 0) return book->key;
        }
    }
    return {};
}

std::vector<LibraryData::BookGroupRef> LibraryData::GetSortedBooksGroups() const {
    if (!catalogue || !catalogue->groups) return {};
    return SortedByOrder(*catalogue->groups);
}
