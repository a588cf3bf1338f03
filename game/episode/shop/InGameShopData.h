#pragma once
// The in-story shop's file "Books/BooksData/{book}/ItemShops/{name}": its title, the story
// variable that receives the chosen item's value, and the items in carousel order.
//   {"header": "Pick a gift", "variable": "$s01003_gift",
//    "items": [{"gems": 0, "img": "rose", "value": "rose"}, ...]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

struct InGameItemShop {
    int gems = 0;       // 0 or less: free
    std::string img;    // picture under the book's "ItemShops/"
    std::string value;  // handed to the story; also the item's ownership key

    bool IsFree() const { return gems <= 0; }
};

struct InGameShopData {
    std::string header;
    std::string variable;
    std::vector<InGameItemShop> items;

    // "Corrupted JSON" when the text is not a shop.
    static engine::Result<InGameShopData> Parse(std::string_view text);
};
