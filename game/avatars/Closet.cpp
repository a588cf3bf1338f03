#include "game/avatars/Closet.h"

#include "engine/core/TestReset.h"
#include "game/avatars/ClosetConfig.h"
#include "game/core/content/LibraryData.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/GameItem.h"

namespace {

const engine::TestReset reset{[] {
    Closet::locked.clear();
    Closet::cache_closet.reset();
}};

std::shared_ptr<BookInfo> BookData(std::string_view book) {
    LibraryData* library = App::Library();
    return library ? library->GetBookInfo(book) : nullptr;
}

ClosetSection SectionOfReward(GameItemType kind) {
    switch (kind) {
        case GameItemType::shoes:
            return ClosetSection::shoes;
        case GameItemType::bikini:
            return ClosetSection::swimwear;
        case GameItemType::partywear:
            return ClosetSection::partywear;
        case GameItemType::sleep:
            return ClosetSection::sleep;
        case GameItemType::earrings:
            return ClosetSection::earrings;
        case GameItemType::necklace:
            return ClosetSection::necklace;
        case GameItemType::daywear:
            return ClosetSection::daywear;
        case GameItemType::eveningwear:
            return ClosetSection::eveningwear;
        default:
            return ClosetSection::unknown;
    }
}

std::string SeenKey(std::string_view book, std::string_view dotKey) {
    return "ClosetSeen-" + std::string(book) + "-" + std::string(dotKey);
}

}  // namespace

int Closet::GetPrice(std::string_view dotKey, std::string_view book,
                     const std::map<std::string, int>* prices) {
    if (dotKey.empty()) return 0;
    if (const int remote = ClosetConfig::GetPrice(dotKey); remote >= 0) return remote;
    std::shared_ptr<BookInfo> info;
    if (!prices) {
        if (book.empty()) return 0;
        info = BookData(book);
        if (!info) return 0;
        prices = &info->closetPrices;
    }
    const auto it = prices->find(std::string(dotKey));
    return it == prices->end() ? 0 : it->second;
}

std::vector<std::string> Closet::LockedList() {
    const std::string& book = App::Book();
    auto it = locked.find(book);
    if (it == locked.end()) {
        it = locked.emplace(book, std::vector<LockBySection>{}).first;
        if (const auto info = BookData(book)) {
            for (const auto& [itemId, sectionName] : info->closetQuestLock) {
                if (const auto section = ParseClosetSection(sectionName, NameCase::Ignore)) {
                    it->second.push_back({itemId, *section});
                }
            }
        }
    }
    std::vector<std::string> ids;
    for (const LockBySection& lock : it->second) ids.push_back(lock.itemId);
    return ids;
}

std::vector<std::string> Closet::GetLockedList(std::string_view book) {
    std::vector<std::string> keys;
    if (const auto info = BookData(book)) {
        for (const auto& entry : info->closetQuestLock) keys.push_back(entry.first);
    }
    return keys;
}

bool Closet::UnlockClosetItem(const GameItem& item) {
    if (!item.seasons) return true;
    const ClosetSection section = SectionOfReward(item.type());
    const std::string prefix = std::string(NameOf(section)) + ".";
    ::Game* game = App::Game();
    for (const std::string& book : *item.seasons) {
        std::vector<std::string> candidates;
        for (const std::string& key : GetLockedList(book)) {
            const std::string lower = textcase::Lower(key);
            if (!lower.starts_with(prefix)) continue;
            if (game && game->ClosetItem_Owned(section, lower, book)) continue;
            candidates.push_back(key);
        }
        if (candidates.empty() || !game) return false;
        Core::Util::Shuffle(candidates);
        game->ClosetItem_Unlock(section, candidates.front(), book);
    }
    return true;
}

void Closet::SetClosetCache(std::string_view bookKey, const BookInfo& info) {
    if (cache_closet && cache_closet->bookKey == bookKey) return;
    cache_closet.emplace();
    cache_closet->bookKey = bookKey;
    if (!info.closetNewItems) return;
    if (info.closetEvents) {
        for (const auto& [eventKey, event] : *info.closetEvents) {
            for (const std::string& item : event.items) cache_closet->events[item] = event;
        }
    }
    ::Game* game = App::Game();
    const bool freshPlayer = !game || game->GamesPlayed() < 2;
    for (const std::string& item : *info.closetNewItems) {
        if (freshPlayer) {
            // A fresh player sees no "new" marks.
            SetClosetSeen(bookKey, item);
            cache_closet->newItems[item] = true;
        } else {
            cache_closet->newItems.try_emplace(item, IsClosetSeen(bookKey, item));
        }
    }
}

void Closet::ResetCache() {
    cache_closet.reset();
}

int Closet::HasNewItems() {
    if (!cache_closet || cache_closet->bookKey != App::book) return 0;
    int count = 0;
    for (const auto& [item, listed] : cache_closet->newItems) {
        const auto event = cache_closet->events.find(item);
        if (event != cache_closet->events.end() && !event->second.IsActive()) continue;
        if (!IsClosetSeen(App::book, item)) ++count;
    }
    return count;
}

bool Closet::IsClosetSeen(std::string_view book, std::string_view dotKey) {
    return PreferenceFlags::IsSet(SeenKey(book, dotKey));
}

void Closet::SetClosetSeen(std::string_view book, std::string_view dotKey) {
    PreferenceFlags::Set(SeenKey(book, dotKey), true);
}
