/*
 * Answers wardrobe questions from the book's data, the save game and the preference flags. Its
 * static state has three parts: locked, filled per book by LockedList; currentUnlocked, which
 * rewards append to; and cache_closet, started by SetClosetCache and completed by
 * SetItemSectionCache. Unlock looks an item up only in a lock list that already exists, so
 * LockedList has to run for a book before its rewards can be marked as new. The "new" marks
 * combine the cache, the seen flags and currentUnlocked.
 */
#include "game/avatars/Closet.h"

#include <algorithm>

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

const engine::TestReset reset{[] { Closet::CleanInstance(); }};

std::shared_ptr<BookInfo> BookData(std::string_view book) {
    LibraryData* library = App::Library();
    return library ? library->GetBookInfo(book) : nullptr;
}

// A reward kind without a case becomes unknown, and UnlockClosetItem then filters on that
// section's name like on any other.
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

// For a book "b" the item "shoes.3" gives "ClosetSeen-b-shoes.3"; for sunreach_4, in any letter
// case, it gives "ClosetSeen-shoes.3". Changing either form would lose the flags already stored.
std::string SeenKey(std::string_view book, std::string_view dotKey) {
    if (textcase::EqualIgnoringCase(book, "sunreach_4")) return "ClosetSeen-" + std::string(dotKey);
    return "ClosetSeen-" + std::string(book) + "-" + std::string(dotKey);
}

std::string LowerDotKey(ClosetSection section, std::string_view itemId) {
    return textcase::Lower(Game::ClosetItem_GetDotKey(section, itemId));
}

// Null when the current book has no entry. It uses find, so that asking does not create an empty
// one. The pointer leads into the static map, so callers change the real list through it.
std::vector<Closet::LockBySection>* CurrentUnlocked() {
    const auto it = Closet::currentUnlocked.find(App::Book());
    return it == Closet::currentUnlocked.end() ? nullptr : &it->second;
}

// The shared test of the section dot and the badge count. An item whose event is not running is
// left out, while an item in no event depends on its seen flag alone.
bool Unseen(const std::string& dotKey) {
    return !Closet::IsItemInElapsedEvent(dotKey) && !Closet::IsClosetSeen(App::Book(), dotKey);
}

}  // namespace

int Closet::GetPrice(std::string_view dotKey, std::string_view book,
                     const std::map<std::string, int>* prices) {
    if (dotKey.empty()) return 0;
    // A missing remote price is -1, so a remote 0 still counts and makes the item cost nothing.
    if (const int remote = ClosetConfig::GetPrice(dotKey); remote >= 0) return remote;
    // Declared out here because prices may point into this object, which has to live until the
    // lookup at the end.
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
        // The entry is added before the data is read, so a book without data keeps an empty list
        // and is not read again here until CleanInstance.
        it = locked.emplace(book, std::vector<LockBySection>{}).first;
        if (const auto info = BookData(book)) {
            for (const auto& [itemId, sectionName] : info->closetQuestLock) {
                // Locks whose section name does not parse are left out of the list.
                if (const auto section = ParseClosetSection(sectionName, NameCase::Ignore)) {
                    it->second.push_back({textcase::Lower(itemId), *section});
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
    // The dot makes the whole section name match: for shoes the prefix is "shoes.", which the key
    // "Shoes.3" meets once lower-cased.
    const std::string prefix = std::string(NameOf(section)) + ".";
    ::Game* game = App::Game();
    for (const std::string& book : *item.seasons) {
        std::vector<std::string> candidates;
        for (const std::string& key : GetLockedList(book)) {
            const std::string lower = textcase::Lower(key);
            if (!lower.starts_with(prefix)) continue;
            if (game && game->ClosetItem_Owned(section, lower, book)) continue;
            candidates.push_back(lower);
        }
        // Books handled earlier in the loop keep their unlocks when this one answers false.
        if (candidates.empty() || !game) return false;
        // Shuffling and then taking the first candidate is the random choice.
        Core::Util::Shuffle(candidates);
        Unlock(section, candidates.front(), book);
    }
    return true;
}

void Closet::Unlock(ClosetSection section, std::string_view itemId, std::string_view book) {
    ::Game* game = App::Game();
    if (!game) return;
    game->ClosetItem_Unlock(section, itemId, book);
    // Saved before the lock list is consulted, so the unlock is kept even when the item is in no
    // list and no event is raised.
    game->Save(false, true);
    const auto list = locked.find(std::string(book));
    if (list == locked.end()) return;
    const std::string wanted = textcase::Lower(itemId);
    for (const LockBySection& lock : list->second) {
        if (lock.itemId != wanted) continue;
        // Repeats are not filtered: unlocking an item twice adds two entries, which UnlockedCount
        // counts as two and UnlockedRemove takes off one at a time.
        UnlockedAdd(book, lock);
        // Raised after the list has changed, so a listener already finds the item in
        // currentUnlocked.
        if (book == App::Book()) OnUnlock.Raise(wanted);
        return;
    }
}

void Closet::UnlockedAdd(std::string_view book, LockBySection item) {
    currentUnlocked[std::string(book)].push_back(std::move(item));
    OnCurrentUnlockChange.Raise();
}

void Closet::UnlockedRemove(ClosetSection section, std::string_view itemId) {
    std::vector<LockBySection>* list = CurrentUnlocked();
    if (!list) return;
    const std::string dotKey = LowerDotKey(section, itemId);
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if (it->itemId != dotKey) continue;
        // The base of a reverse iterator is one place past its element, hence the step. With three
        // entries and a match at rbegin, next(it).base() is index 2, the last one. The erase
        // invalidates the iterator, so the loop ends here.
        list->erase(std::next(it).base());
        OnCurrentUnlockChange.Raise();
        return;
    }
}

bool Closet::UnlockedExistSection(ClosetSection section) {
    const std::vector<LockBySection>* list = CurrentUnlocked();
    return list &&
           std::ranges::any_of(*list, [&](const LockBySection& lock) { return lock.section == section; });
}

bool Closet::UnlockedExistId(ClosetSection section, std::string_view itemId) {
    const std::vector<LockBySection>* list = CurrentUnlocked();
    const std::string dotKey = LowerDotKey(section, itemId);
    return list &&
           std::ranges::any_of(*list, [&](const LockBySection& lock) { return lock.itemId == dotKey; });
}

std::vector<ClosetSection> Closet::UnlockedSections() {
    std::vector<ClosetSection> sections;
    if (const std::vector<LockBySection>* list = CurrentUnlocked()) {
        for (const LockBySection& lock : *list) {
            if (std::ranges::find(sections, lock.section) == sections.end()) sections.push_back(lock.section);
        }
    }
    return sections;
}

int Closet::UnlockedCount() {
    const std::vector<LockBySection>* list = CurrentUnlocked();
    return list ? static_cast<int>(list->size()) : 0;
}

void Closet::SetClosetCache(std::string_view bookKey, const BookInfo& info) {
    if (cache_closet && cache_closet->bookKey == bookKey) return;
    cache_closet.emplace();
    cache_closet->bookKey = bookKey;
    // A book without new items still gets a cache with its key, so a repeated call returns early,
    // but its events are not stored.
    if (!info.closetNewItems) return;
    auto& newItems = cache_closet->newItems.emplace();
    if (info.closetEvents) {
        for (const auto& [eventKey, event] : *info.closetEvents) {
            // An item listed by several events keeps the one visited last.
            for (const std::string& item : event.items) cache_closet->events[item] = event;
        }
    }
    ::Game* game = App::Game();
    // With no game, or 0 or 1 games played, the seen flags are set below, so these items do not
    // turn up as new once the count reaches 2.
    const bool freshPlayer = !game || game->GamesPlayed() < 2;
    for (const std::string& item : *info.closetNewItems) {
        if (freshPlayer) {
            // A fresh player sees no "new" marks.
            SetClosetSeen(bookKey, item);
            newItems[item] = true;
        } else {
            // This value is a snapshot. The queries use only the key and ask for the flag again,
            // so MarkItemAsSeen need not touch the cache.
            newItems.try_emplace(item, IsClosetSeen(bookKey, item));
        }
    }
}

void Closet::ResetCache() {
    cache_closet.reset();
}

void Closet::SetItemSectionCache(std::map<std::string, ClosetSection> itemSection) {
    if (cache_closet) cache_closet->itemSection = std::move(itemSection);
}

std::optional<BookInfo::ClosetEvent> Closet::IsClosetEventItem(std::string_view dotKey) {
    if (!cache_closet) return std::nullopt;
    const auto it = cache_closet->events.find(std::string(dotKey));
    if (it == cache_closet->events.end()) return std::nullopt;
    return it->second;
}

std::optional<BookInfo::ClosetEvent> Closet::IsClosetEventItem(ClosetSection section,
                                                               std::string_view itemId) {
    return IsClosetEventItem(Game::ClosetItem_GetDotKey(section, itemId));
}

bool Closet::IsItemInElapsedEvent(std::string_view dotKey) {
    const auto event = IsClosetEventItem(dotKey);
    return event && !event->IsActive();
}

bool Closet::IsItemNew(ClosetSection section, std::string_view itemId) {
    const std::string dotKey = Game::ClosetItem_GetDotKey(section, itemId);
    if (cache_closet && cache_closet->newItems && cache_closet->newItems->contains(dotKey) &&
        !IsClosetSeen(App::Book(), dotKey))
        return true;
    // Reached even when the seen flag is set, so a reward item stays new until UnlockedRemove
    // takes it off.
    return UnlockedExistId(section, itemId);
}

bool Closet::MarkItemAsSeen(ClosetSection section, std::string_view itemId) {
    const std::string dotKey = Game::ClosetItem_GetDotKey(section, itemId);
    SetClosetSeen(App::Book(), dotKey);
    OnNewItemSeen.Raise(dotKey);
    return false;
}

bool Closet::FindNewItemInSection(ClosetSection section) {
    // An unlocked item settles the answer without the cache. New items also need the item
    // sections, so until the wardrobe sets those they give no dot.
    if (UnlockedExistSection(section)) return true;
    if (!cache_closet || !cache_closet->itemSection || !cache_closet->newItems) return false;
    const auto& itemSection = *cache_closet->itemSection;
    for (const auto& [item, listed] : *cache_closet->newItems) {
        const auto it = itemSection.find(item);
        if (it != itemSection.end() && it->second == section && Unseen(item)) return true;
    }
    return false;
}

int Closet::HasNewItems() {
    if (!cache_closet || !cache_closet->newItems) return 0;
    const std::string& book = App::Book();
    if (!textcase::EqualIgnoringCase(cache_closet->bookKey, book)) {
        ResetCache();
        BookData(book);  // a fresh read of the file builds the cache again
        // Checked again because ResetCache emptied the cache and the read may not have built
        // another.
        if (!cache_closet || !cache_closet->newItems) return 0;
    }
    // Unlocked items add one together, however many there are: three of them and two unseen new
    // items give 3.
    int count = UnlockedCount() > 0 ? 1 : 0;
    for (const auto& [item, listed] : *cache_closet->newItems) {
        if (Unseen(item)) ++count;
    }
    return count;
}

bool Closet::IsClosetSeen(std::string_view book, std::string_view dotKey) {
    return PreferenceFlags::IsSet(SeenKey(book, dotKey));
}

void Closet::SetClosetSeen(std::string_view book, std::string_view dotKey) {
    PreferenceFlags::Set(SeenKey(book, dotKey), true);
}

// The seen flags and the unlocks in the save game are not held here and stay as they are.
void Closet::CleanInstance() {
    locked.clear();
    currentUnlocked.clear();
    OnUnlock.Clear();
    OnCurrentUnlockChange.Clear();
    OnNewItemSeen.Clear();
    cache_closet.reset();
}
