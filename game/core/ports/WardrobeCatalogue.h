#pragma once
// WardrobeCatalogue: the wardrobe calls of the save game and the book catalogue: crediting
// a wardrobe item, the items that must be bought, and the per-book catalogue cache the
// catalogue fills as it loads books. The avatars layer implements it.
#include <string>
#include <string_view>
#include <vector>

class BookInfo;
struct GameItem;

class WardrobeCatalogue {
public:
    virtual ~WardrobeCatalogue() = default;
    virtual bool UnlockClosetItem(const GameItem& /*item*/) { return false; }
    virtual std::vector<std::string> LockedList() { return {}; }  // of the current book
    virtual void SetClosetCache(std::string_view /*bookKey*/, const BookInfo& /*info*/) {}
    virtual void ResetCache() {}
};
