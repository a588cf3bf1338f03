// Character cards survive the trip through their packed text, whatever the story wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/cast/BookCharacterCard.h"

// Fields are split at semicolons and trimmed; the first becomes the lower-case key, the rest the
// lines. "MILA" without a semicolon has no lines, while "zoe;" has one empty line.
TEST(BookCharacterCard, ParsesPackedText) {
    struct Case {
        std::string packed, key;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {" Rafe ; Single ; Surf coach;Loves dawn swims ",
         "rafe",
         {"Single", "Surf coach", "Loves dawn swims"}},
        {"MILA", "mila", {}},
        {"", "", {}},
        {"nico;;second", "nico", {"", "second"}},  // empty fields keep their place
        {"zoe;", "zoe", {""}},
    };
    for (const Case& c : cases) {
        const auto card = BookCharacterCard::CreateFromCSV(c.packed);
        EXPECT_EQ(card.keyName, c.key) << c.packed;
        EXPECT_EQ(card.lines, c.lines) << c.packed;
    }
}

TEST(BookCharacterCard, PacksAndReadsLines) {
    const auto card = BookCharacterCard::CreateFromCSV("Rafe;Single;Surf coach");
    EXPECT_EQ(card.GetPack(), "rafe;Single;Surf coach");
    EXPECT_EQ(BookCharacterCard::CreateFromCSV(card.GetPack()).lines, card.lines);
    // A card without lines still gets its semicolon. Read back, "mila;" would have one empty line
    // instead of none, as the "zoe;" row shows.
    EXPECT_EQ(BookCharacterCard::CreateFromCSV("mila").GetPack(), "mila;");

    // Lines count from 0 without the key, so 1 is the last of the two here; an index outside gives
    // an empty text.
    EXPECT_EQ(card.GetLine(1), "Surf coach");
    for (int outside : {-1, 2, 100}) EXPECT_EQ(card.GetLine(outside), "") << outside;
    EXPECT_EQ(BookCharacterCard::CreateFromCSV("mila").GetLine(0), "");
}
