#include "game/core/content/LibraryData.h"

#include <cstdlib>
#include <exception>

#include "engine/files/JsonText.h"
#include "engine/log/Log.h"
#include "game/core/ports/Port.h"
#include "game/core/ports/WardrobeCatalogue.h"
#include "game/core/hub/App.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/content/internal/JsonMembers.h"
#include "game/core/save/Game.h"
#include "game/core/cast/Cabaners.h"

using content::Json;
using content::ObjectMember;
using content::ReadMember;

namespace {

LibraryData::BookVolume ReadVolume(const Json& json) {
    if (!json.is_object()) throw content::WrongKind("a volume is not an object");
    LibraryData::BookVolume volume;
    ReadMember(json, "name", volume.name);
    ReadMember(json, "resume", volume.resume);
    ReadMember(json, "episodes", volume.episodes);
    return volume;
}

LibraryData::BookRef ReadBook(const std::string& entryName, const Json& json) {
    if (!json.is_object()) throw content::WrongKind("book " + entryName + " is not an object");
    auto book = std::make_shared<LibraryData::Book>();
    ReadMember(json, "episodes", book->episodes);
    ReadMember(json, "episodesTotal", book->episodesTotal);
    ReadMember(json, "currentEpisode", book->currentEpisode);
    ReadMember(json, "order", book->order);
    ReadMember(json, "mature", book->mature);
    ReadMember(json, "name", book->name);
    ReadMember(json, "serie", book->serie);
    ReadMember(json, "resume", book->resume);
    ReadMember(json, "finished", book->finished);
    ReadMember(json, "tags", book->tags);
    ReadMember(json, "assets", book->assets);
    if (const auto it = json.find("volumes"); it != json.end() && !it->is_null()) {
        if (!it->is_array()) throw content::WrongKind("the volumes of " + entryName + " are not a list");
        for (const Json& volume : *it) book->volumes.push_back(ReadVolume(volume));
    }
    ReadMember(json, "scene", book->scene);
    ReadMember(json, "closet", book->closet);
    ReadMember(json, "creation", book->creation);
    book->key = textcase::Lower(entryName);
    return book;
}

// "{0:00}": at least two digits.
std::string TwoDigits(int number) {
    const std::string digits = std::to_string(std::abs(number));
    return (number < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

}  // namespace

std::shared_ptr<LibraryData::Root> LibraryData::ParseCatalogue(std::string_view text) {
    const Json json = engine::ParseJson<Json>(text, engine::ContentDepth).value_or(nullptr);
    if (!json.is_object()) throw content::WrongKind("the catalogue is not a JSON object, or nests too deep");
    auto root = std::make_shared<Root>();
    if (const Json* info = ObjectMember(json, "info")) {
        root->info.emplace();
        ReadMember(*info, "version", root->info->version);
        ReadMember(*info, "info", root->info->info);
    }
    if (const Json* groups = ObjectMember(json, "groups")) {
        root->groups.emplace();
        for (const auto& [entryName, groupJson] : groups->items()) {
            if (!groupJson.is_object()) throw content::WrongKind("shelf " + entryName + " is not an object");
            auto group = std::make_shared<BookGroup>();
            ReadMember(groupJson, "order", group->order);
            ReadMember(groupJson, "tileSize", group->tileSize);
            ReadMember(groupJson, "name", group->name);
            const Json* books = ObjectMember(groupJson, "books");
            if (!books) throw content::WrongKind("shelf " + entryName + " has no books");
            for (const auto& [bookEntry, bookJson] : books->items()) {
                BookRef book = ReadBook(bookEntry, bookJson);
                group->books.push_back(book);
                group->byEntryName.emplace(bookEntry, book);
            }
            group->key = textcase::Lower(entryName);
            root->groups->push_back(group);
            root->groupsByEntryName.emplace(entryName, group);
        }
    }
    return root;
}

bool LibraryData::Init() {
    Initialized = false;
    const auto text = ResourcesEx::LoadText("books/myLibrary");
    if (!text) return false;
    try {
        catalogue = ParseCatalogue(*text);
    } catch (const std::exception& error) {
        // The previous catalogue stays; the launch flow offers its retry.
        engine::log::Debug(std::string("catalogue not read: ") + error.what());
        return false;
    }
    Initialized = true;
    return true;
}

void LibraryData::Unload() {
    Initialized = false;
    catalogue.reset();
}

const LibraryData::Info* LibraryData::GetFileInfo() const {
    return catalogue && catalogue->info ? &*catalogue->info : nullptr;
}

LibraryData::BookRef LibraryData::GetBook(std::string_view bookKey) const {
    if (!catalogue || !catalogue->groups) return nullptr;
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
        if (BookRef book = group->GetBookByID(id)) return book;
    }
    return nullptr;
}

LibraryData::BookGroupRef LibraryData::GetBookGroup(std::string_view key) const {
    if (!catalogue) return nullptr;
    const auto it = catalogue->groupsByEntryName.find(textcase::Lower(key));
    return it == catalogue->groupsByEntryName.end() ? nullptr : it->second;
}

LibraryData::Picture LibraryData::GetCover(std::string_view bookKey, int tileSize) const {
    return ResourcesEx::Load<engine::PictureAsset>(std::string(RESOURCES_ROOT_PATH_COVERS) +
                                                   textcase::Lower(bookKey) + "/tile" +
                                                   std::to_string(tileSize));
}

LibraryData::Picture LibraryData::GetEpisodeCover(std::string_view bookKey, int fullEpisode) const {
    if (Picture cover = ResourcesEx::Load<engine::PictureAsset>(std::string(RESOURCES_ROOT_PATH_COVERS) +
                                                                textcase::Lower(bookKey) + "/ep_" +
                                                                TwoDigits(fullEpisode + 1))) {
        return cover;
    }
    return GetCover(bookKey, 3);
}

LibraryData::Picture LibraryData::GetVolumeCover(std::string_view bookKey, int volume) const {
    if (Picture cover = ResourcesEx::Load<engine::PictureAsset>(std::string(RESOURCES_ROOT_PATH_COVERS) +
                                                                textcase::Lower(bookKey) + "/vol_" +
                                                                TwoDigits(volume + 1))) {
        return cover;
    }
    return GetCover(bookKey, 3);
}

int LibraryData::PlayingEpisodeOf(std::string_view bookKey) const {
    ::Game* game = App::Game();
    return game ? game->PlayingEpisodeGet(textcase::Lower(bookKey)) : 1;
}

bool LibraryData::IsBookCompleted(std::string_view bookKey) const {
    const BookRef book = GetBook(bookKey);
    return book && PlayingEpisodeOf(bookKey) > book->episodesTotal;
}

std::optional<std::string> LibraryData::GetEpisodeResume(std::string_view bookKey) const {
    const BookRef book = GetBook(bookKey);
    if (!book) return std::nullopt;
    if (IsBookCompleted(bookKey)) return book->finished;
    const BookEpisode* episode = book->GetEpisodeInfo(PlayingEpisodeOf(bookKey));
    if (!episode) return std::nullopt;
    return "<color=#470717><b>" + episode->name.value_or("") + "</b></color>\n" +
           episode->resume.value_or("");
}

std::shared_ptr<BookInfo> LibraryData::GetBookInfo(std::string_view bookKey, bool useCache) {
    const std::string key = textcase::Lower(bookKey);
    if (!catalogue || !catalogue->groups) return nullptr;
    if (!cache_bookInfo) cache_bookInfo.emplace();
    if (useCache) {
        const auto it = cache_bookInfo->find(key);
        if (it != cache_bookInfo->end() && it->second) return it->second;
    }
    std::shared_ptr<BookInfo> info;
    const auto text = ResourcesEx::LoadText(std::string(RESOURCES_ROOT_PATH_DATA) + key + "/" + key);
    if (text && !text->empty()) {
        info = BookInfo::Parse(*text);
        if (!info) return nullptr;  // not valid JSON: the cache stays as it was
        if (Cabaners* cast = App::GetCabaners()) cast->AddAvatarList(info->avatarsInfo, info->tag);
        Port<WardrobeCatalogue>::Get().SetClosetCache(key, *info);
    }
    (*cache_bookInfo)[key] = info;
    return info;
}

void LibraryData::ResetBooksCache() {
    cache_bookInfo.reset();
    Port<WardrobeCatalogue>::Get().ResetCache();
}
