#pragma once
// Closet: the wardrobe's catalogue services for the current book: what an item costs,
// which items are quest-locked, the reward unlock of a locked item (saved at once, and
// remembered for the rest of the run as unlocked since launch), the "new" marks and the
// timed closet events. Items are named by dot keys ("shoes.3"); quest-lock keys compare in
// lower case, as the save game keeps them. The catalogue primes the wardrobe cache of one
// book each time it reads a book's data file and drops it with its own cache.
// Process-wide, main thread only; the events are raised inside the call that causes them.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/events/Event.h"
#include "game/core/content/BookInfo.h"
#include "game/core/vocabulary/AvatarVocabulary.h"

struct GameItem;

class Closet {
public:
    Closet() = delete;

    struct LockBySection {
        std::string itemId;  // the dot key, lower-cased
        ClosetSection section;
    };

    struct ClosetCache {
        std::string bookKey;
        // The book's new items (only the keys count); none when the book lists none.
        std::optional<std::map<std::string, bool>> newItems;
        std::map<std::string, BookInfo::ClosetEvent> events;  // dot key -> its event
        // Dot key -> section of every option of the player's look; none until the
        // wardrobe sets it.
        std::optional<std::map<std::string, ClosetSection>> itemSection;
    };

    static inline std::map<std::string, std::vector<LockBySection>> locked;  // book -> its quest locks
    // Book -> the quest-locked items a reward unlocked since launch, in unlock order.
    static inline std::map<std::string, std::vector<LockBySection>> currentUnlocked;
    static inline std::optional<ClosetCache> cache_closet;

    static inline engine::Event<std::string> OnUnlock;  // a locked item of the current book, by dot key
    static inline engine::Event<> OnCurrentUnlockChange;
    static inline engine::Event<std::string> OnNewItemSeen;  // the dot key

    // Gems for an item: the remote price when 0 or more; else the given table or, without
    // one, the book's "closetPrices"; 0 for an empty key, no book and no table, or a
    // missing entry.
    static int GetPrice(std::string_view dotKey, std::string_view book,
                        const std::map<std::string, int>* prices = nullptr);

    // The current book's quest-locked dot keys, lower-cased (read once per book per run).
    static std::vector<std::string> LockedList();
    // Every "closetQuestLock" key of the book's data file, in file order.
    static std::vector<std::string> GetLockedList(std::string_view book);

    // A wardrobe reward: in each book of its seasons, one locked item of the kind's section
    // that the player does not own, chosen at random, is unlocked. False at the first book
    // without a candidate (later books are not tried); true without seasons.
    static bool UnlockClosetItem(const GameItem& item);
    // Records the item unlocked in the book's save node and saves. When the book's lock
    // list was built and holds the item, it joins the unlocked-since-launch list, and
    // OnUnlock tells the current book's widgets.
    static void Unlock(ClosetSection section, std::string_view itemId, std::string_view book);

    // The unlocked-since-launch list. UnlockedAdd is for the given book; the rest are for
    // the current book.
    static void UnlockedAdd(std::string_view book, LockBySection item);
    static void UnlockedRemove(ClosetSection section, std::string_view itemId);  // the last such entry
    static bool UnlockedExistSection(ClosetSection section);
    static bool UnlockedExistId(ClosetSection section, std::string_view itemId);
    static std::vector<ClosetSection> UnlockedSections();  // without repeats, first-seen order
    static int UnlockedCount();

    // Starts the cache for the book unless it already belongs to it.
    static void SetClosetCache(std::string_view bookKey, const BookInfo& info);
    static void ResetCache();
    static void SetItemSectionCache(std::map<std::string, ClosetSection> itemSection);  // needs a cache

    // The timed event that lists the item; none without a cache or such an event.
    static std::optional<BookInfo::ClosetEvent> IsClosetEventItem(std::string_view dotKey);
    static std::optional<BookInfo::ClosetEvent> IsClosetEventItem(ClosetSection section,
                                                                  std::string_view itemId);
    // The item's event is not running (not started yet, or over).
    static bool IsItemInElapsedEvent(std::string_view dotKey);

    // A new item of the cache not seen yet, or an item unlocked since launch.
    static bool IsItemNew(ClosetSection section, std::string_view itemId);
    // Sets the seen flag in the current book and raises OnNewItemSeen; answers false.
    static bool MarkItemAsSeen(ClosetSection section, std::string_view itemId);
    // The section button's dot: an item of the section unlocked since launch, or an unseen
    // new item of the section (by the wardrobe's item sections) outside elapsed events.
    static bool FindNewItemInSection(ClosetSection section);

    // The current book's wardrobe badge count: 1 when an item was unlocked since launch,
    // plus the new items whose seen flag is not set, leaving out items of an event that is
    // not running. 0 without a cache or new items. A cache of another book is dropped and
    // rebuilt only when the current book's data file is read afresh.
    static int HasNewItems();

    // The seen flags, "ClosetSeen-<book>-<dot key>" ("ClosetSeen-<dot key>" in sunreach_4).
    static bool IsClosetSeen(std::string_view book, std::string_view dotKey);
    static void SetClosetSeen(std::string_view book, std::string_view dotKey);

    // Forgets the lock lists, the unlocked-since-launch list, the events' listeners and the
    // cache.
    static void CleanInstance();
};
