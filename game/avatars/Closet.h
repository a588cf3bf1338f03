#pragma once
// Closet: the wardrobe's catalogue services for the current book: what an item costs,
// which items are quest-locked, the reward unlock of a locked item, and the wardrobe
// cache of one book (its new items with their seen flags, and the item -> timed event
// map). Items are named by dot keys ("shoes.3"). The catalogue primes the cache each time
// it reads a book's data file and drops it with its own cache. Process-wide, main thread
// only; nothing here saves the game.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/content/BookInfo.h"
#include "game/core/vocabulary/AvatarVocabulary.h"

struct GameItem;

class Closet {
public:
    Closet() = delete;

    struct LockBySection {
        std::string itemId;  // the dot key as the data file writes it
        ClosetSection section;
    };

    struct ClosetCache {
        std::string bookKey;
        std::map<std::string, bool> newItems;                 // the book's new items; only the keys count
        std::map<std::string, BookInfo::ClosetEvent> events;  // dot key -> its event
    };

    static inline std::map<std::string, std::vector<LockBySection>> locked;  // book -> its quest locks
    static inline std::optional<ClosetCache> cache_closet;

    // Gems for an item: the remote price when 0 or more; else the given table or, without
    // one, the book's "closetPrices"; 0 for an empty key, no book and no table, or a
    // missing entry.
    static int GetPrice(std::string_view dotKey, std::string_view book,
                        const std::map<std::string, int>* prices = nullptr);

    // The current book's quest-locked dot keys (read once per book per run).
    static std::vector<std::string> LockedList();
    // Every "closetQuestLock" key of the book's data file, in file order.
    static std::vector<std::string> GetLockedList(std::string_view book);

    // A wardrobe reward: in each book of its seasons, one locked item of the kind's section
    // that the player does not own, chosen at random, is unlocked. False at the first book
    // without a candidate (later books are not tried); true without seasons.
    static bool UnlockClosetItem(const GameItem& item);

    // Starts the cache for the book unless it already belongs to it.
    static void SetClosetCache(std::string_view bookKey, const BookInfo& info);
    static void ResetCache();

    // The current book's wardrobe badge count: the cached new items of the current book
    // whose seen flag is not set, leaving out items of an event that is not running; 0
    // without a cache for the current book.
    static int HasNewItems();

    static bool IsClosetSeen(std::string_view book, std::string_view dotKey);
    static void SetClosetSeen(std::string_view book, std::string_view dotKey);
};
