/*
 * Drives the save store through its per-book entries: names, episodes, cast, premium options and
 * wardrobe. The fixture loads the library and picks a current book, and setters without a book
 * argument act on that one. A setter changes the save, and many also put a path and its text into
 * dictToUpload, the pending cloud changes. Tests clear that map first and then compare it whole,
 * so an extra upload fails as surely as a missing one.
 */
#include <gtest/gtest.h>

#include "game/core/vocabulary/AvatarVocabulary.h"
#include "game/episode/NarrativeCanvas.h"
#include "support/CatalogueFixture.h"

namespace {

class BookProgressTest : public gametest::CatalogueTest {
protected:
    // Both steps come before a test body runs: the closet calls and SetPlayerConfig take no book
    // and file their values under marivane_1 because of SetBook.
    BookProgressTest() : CatalogueTest(Resources::BuiltIn) {
        EXPECT_TRUE(Library().Init());
        App::SetBook("marivane_1");
    }
    using Paths = std::map<std::string, std::string>;
};

TEST_F(BookProgressTest, PerBookEntriesHaveTheirDefaultsAndCloudPaths) {
    Game& game = Save();
    EXPECT_EQ(game.PlayerNameGet("marivane_2"), "");
    EXPECT_FALSE(game.PlayedBook("marivane_2"));
    EXPECT_EQ(game.PlayingEpisodeGet("marivane_2"), 1);
    EXPECT_EQ(game.TicketEpisodesGet("marivane_2"), 1);
    EXPECT_EQ(game.SeenEpisodesGet("marivane_2"), 0);
    EXPECT_EQ(game.GetEndOfChapterClaimed("marivane_2"), 0);

    game.dictToUpload.clear();
    game.PlayerNameSet("marivane_2", "  Ana ");
    game.PartnerSet("marivane_2", "corwen");
    game.PlayingEpisodeSet("marivane_2", 4);
    game.SeenEpisodesSet("marivane_2", 3);
    game.SetEndOfChapterClaimed("marivane_2", 2);
    game.SetPlayerConfig("skin:2");  // the current book
    // The current book has no stored episode yet, so it counts as 1 and goes to 2.
    game.PlayingEpisodeBookIncrease();
    // An empty book key lands under "invalid", both when read back and in the upload path.
    game.PartnerSet("", "x");
    EXPECT_EQ(game.PlayerNameGet("marivane_2"), "Ana") << "read trimmed";
    EXPECT_TRUE(game.PlayedBook("marivane_2"));
    EXPECT_EQ(game.Partner("marivane_2"), "corwen");
    EXPECT_EQ(game.PlayingEpisodeGet("marivane_2"), 4);
    EXPECT_EQ(game.GetEndOfChapterClaimed("marivane_2"), 2);
    EXPECT_EQ(game.PlayerConfigGet("marivane_1"), "skin:2");
    EXPECT_EQ(game.PlayingEpisode(), 2);
    EXPECT_EQ(game.Partner("invalid"), "x");
    EXPECT_EQ(game.dictToUpload, (Paths{
                                     {"/library/invalid/partner", "x"},
                                     {"/library/marivane_1/episode", "2"},
                                     {"/library/marivane_1/player", "skin:2"},
                                     {"/library/marivane_2/episode", "4"},
                                     {"/library/marivane_2/name", "  Ana "},
                                     {"/library/marivane_2/partner", "corwen"},
                                     {"/library/marivane_2/seen_episodes", "3"},
                                 }))
        << "the chapter chests stay on this device";
}

TEST_F(BookProgressTest, TheTicketUnlockedEpisodeOnlyRises) {
    Game& game = Save();
    // A lower value is ignored, so 5 followed by 2 stays 5, while 6 goes through.
    game.TicketEpisodesSet("marivane_1", 5);
    game.TicketEpisodesSet("marivane_1", 2);
    EXPECT_EQ(game.TicketEpisodesGet("marivane_1"), 5);
    game.TicketEpisodesSet("marivane_1", 6);
    EXPECT_EQ(game.TicketEpisodesGet("marivane_1"), 6);
}

TEST_F(BookProgressTest, TheCastMetIsTestedInUpperCaseAndKeptAsGiven) {
    Game& game = Save();
    EXPECT_TRUE(game.CharactersList("marivane_1").empty());
    // A lower-case id is never found; "REL" is part of the stored "MIREL".
    for (const char* id : {"MIREL", "MIREL", "corwen", "corwen", "REL"})
        game.CharactersAdd("marivane_1", id, false);
    // The upper-cased id is looked up as a substring of the stored text. "CORWEN" does not match
    // "corwen", so the second corwen is appended again, while the second MIREL and REL are found
    // and skipped.
    EXPECT_EQ(game.Characters("marivane_1"), "MIREL;corwen;corwen");
    EXPECT_TRUE(game.dirty);
    game.CharactersAdd("marivane_1", "MIREL", true);  // saves even when nothing was added
    EXPECT_FALSE(game.dirty);
    EXPECT_EQ(game.CharactersList("marivane_1"), (std::vector<std::string>{"MIREL", "corwen", "corwen"}));
}

TEST_F(BookProgressTest, PremiumOptionsAreKeptPerFixedVolumeAndEpisode) {
    Game& game = Save();
    const auto episode45 = NarrativeCanvas::NarrativeCanvasParams::SetupFromBookEpisode(1, 45);
    // A copy that differs in the volume alone, so the check below proves that the volume is part
    // of the key. Episode 45 itself is filed under vol3/ep5, as the upload path shows.
    auto episode5 = episode45;
    episode5.volumeID = 1;
    EXPECT_FALSE(game.HasPurchasedOption(episode45, "Choice_A"));
    game.dictToUpload.clear();
    game.SetOptionPurchased(episode45, "Choice_A");
    EXPECT_TRUE(game.HasPurchasedOption(episode45, "choice_a"));
    EXPECT_FALSE(game.HasPurchasedOption(episode5, "Choice_A"));
    EXPECT_EQ(game.dictToUpload, (Paths{{"/library/marivane_1/purchased_options/vol3/ep5/choice_a", "1"}}));

    auto noBook = episode45;
    // An empty book key or an empty option name is dropped without a trace, so the upload map
    // still has its single entry at the end.
    noBook.bookKey.clear();
    game.SetOptionPurchased(noBook, "Choice_A");
    game.SetOptionPurchased(episode45, "");
    EXPECT_FALSE(game.HasPurchasedOption(noBook, "Choice_A"));
    EXPECT_EQ(game.dictToUpload.size(), 1u);
}

TEST_F(BookProgressTest, WardrobeChoicesDefaultBySectionAndKeepTheirOddPath) {
    Game& game = Save();
    EXPECT_EQ(game.GetCloset(ClosetSection::tint), "brunette");
    EXPECT_EQ(game.GetCloset(ClosetSection::earrings), "_");
    EXPECT_EQ(game.GetCloset(ClosetSection::partywearprop), "_");
    EXPECT_EQ(game.GetCloset(ClosetSection::hair), "1");
    EXPECT_EQ(game.GetCloset(ClosetSection::wear3), "1");
    EXPECT_FALSE(game.HasCloset());

    game.dictToUpload.clear();
    game.SetCloset(ClosetSection::skin, "3");
    EXPECT_TRUE(game.HasCloset());
    // Deleting sends "none" for the skin, and HasCloset then counts the book as having no closet.
    // The map keeps one value per path, so "none" is what remains for skin_id.
    game.DeleteCloset();
    EXPECT_FALSE(game.HasCloset());
    EXPECT_EQ(game.GetCloset(ClosetSection::skin), "none");
    EXPECT_EQ(game.dictToUpload, (Paths{{"library/marivane_1/closet/skin_id", "none"}}));
}

TEST_F(BookProgressTest, BoughtUnlockedAndWornItemsFollowTheLockedList) {
    Game& game = Save();
    // Dots in an item name become @ in its key, the form that the unlock paths below use.
    EXPECT_EQ(Game::ClosetItem_GetFirebaseKey(ClosetSection::shoes, "a.b.c"), "a@b@c");
    EXPECT_TRUE(game.ClosetItem_Locked(ClosetSection::shoes, "3")) << "quest-locked in the book's data";
    EXPECT_FALSE(game.ClosetItem_Locked(ClosetSection::shoes, "2"));

    // Shoes 3 is locked and unworn, so the mark is refused; the same call for the unlocked shoes 2
    // sticks.
    game.ClosetUsedItem_Save("shoes.3");
    EXPECT_FALSE(game.IsClosetItemUsed("shoes.3")) << "a locked item never worn stays unmarked";
    game.ClosetUsedItem_Save("shoes.2");
    EXPECT_TRUE(game.IsClosetItemUsed("shoes.2"));

    game.dictToUpload.clear();
    // The price is uploaded even when it is 0, but ownership needs more than that; the 40 paid for
    // shoes 3 makes it owned and lifts its lock.
    game.ClosetItem_Save(ClosetSection::shoes, "2", 0);
    EXPECT_FALSE(game.ClosetItem_Owned(ClosetSection::shoes, "2", "")) << "a price of 0 owns nothing";
    game.ClosetItem_Save(ClosetSection::shoes, "3", 40);
    EXPECT_TRUE(game.ClosetItem_Owned(ClosetSection::shoes, "3", ""));
    EXPECT_FALSE(game.ClosetItem_Locked(ClosetSection::shoes, "3")) << "bought";
    EXPECT_EQ(game.dictToUpload, (Paths{{"/library/marivane_1/closet_unlocks/shoes@2", "0"},
                                        {"/library/marivane_1/closet_unlocks/shoes@3", "40"}}));
}

}  // namespace
