// The built-in catalogue and data files of the sample books, as the game ships them.
#include <string>

#include "game/avatars/Closet.h"
#include "game/core/vocabulary/AvatarVocabulary.h"
#include "support/CatalogueFixture.h"

namespace {

// Uses the game's built-in files instead of a catalogue written by the test. Init isn't called
// here, so each test has to call it first.
class SampleBookTest : public gametest::CatalogueTest {
protected:
    SampleBookTest() : CatalogueTest(Resources::BuiltIn) {}
};

TEST_F(SampleBookTest, TheCatalogueListsBothBooks) {
    ASSERT_TRUE(Library().Init());
    ASSERT_NE(Library().GetFileInfo(), nullptr);
    const auto shelves = Library().GetSortedBooksGroups();
    ASSERT_EQ(shelves.size(), 2u);
    EXPECT_EQ(shelves[0]->GetName(), "Featured");

    const auto villa = Library().GetBook("marivane_1");
    ASSERT_NE(villa, nullptr);
    EXPECT_EQ(villa->GetID(), 1);
    EXPECT_EQ(villa->GetName(), "Sunset Villa");
    EXPECT_EQ(villa->GetTags(), "Romance \u00B7 Drama");
    EXPECT_EQ(villa->episodes, 4);
    EXPECT_EQ(villa->episodesTotal, 20);
    EXPECT_EQ(villa->GetEpisodeInfo(1)->name, "Welcome to the Villa");
    EXPECT_EQ(villa->GetEpisodeInfo(4)->name, "Recoupling");
    // Episode 11 is at position 0 of its volume, so ten episodes come before it. The volume
    // happens to share its name with episode 4.
    EXPECT_EQ(villa->GetEpisodeInfo(11)->volume->name, "Recoupling");
    EXPECT_EQ(villa->GetEpisodeInfo(11)->volumeEpisodeID, 0);
    // Planned episodes are listed too: only 4 are released, yet numbers up to 20 give an episode,
    // and 21 is the first that doesn't.
    EXPECT_NE(villa->GetEpisodeInfo(20), nullptr);
    EXPECT_EQ(villa->GetEpisodeInfo(21), nullptr);
    EXPECT_EQ(villa->GetBookScene(), "MV_Narrative");

    const auto lodge = Library().GetBook("marivane_2");
    ASSERT_NE(lodge, nullptr);
    EXPECT_EQ(lodge->GetName(), "Winter Lodge");
    EXPECT_EQ(lodge->volumes.size(), 1u);
    EXPECT_EQ(lodge->episodes, 2);
}

// A book that names download tags can't be ready without the tag files, so both conditions are
// checked: the tags are listed, and the download is still required.
TEST_F(SampleBookTest, BooksNeedTheirPackagesBeforeTheyPlay) {
    // The download-tag files come only with each book's content package.
    ASSERT_TRUE(Library().Init());
    for (const char* key : {"marivane_1", "marivane_2"}) {
        EXPECT_FALSE(Library().GetBook(key)->assets.empty()) << key;
        EXPECT_TRUE(Library().GetBook(key)->CheckRequireDownload()) << key;
    }
}

// Walks whatever the catalogue lists, so a newly added book is covered without a change here. It
// ties the catalogue to the other data it relies on: pictures, book data and the cast.
TEST_F(SampleBookTest, EveryBookHasItsCoversModulesCastAndWardrobe) {
    ASSERT_TRUE(Library().Init());
    for (const auto& shelf : Library().GetSortedBooksGroups()) {
        for (const auto& book : shelf->books) {
            SCOPED_TRACE(book->key);
            EXPECT_NE(Library().GetCover(book->key, 0), nullptr);
            // The tile is checked at the size the book's own shelf asks for, because a missing
            // size has no fall-back.
            EXPECT_NE(Library().GetCover(book->key, shelf->tileSize), nullptr);
            EXPECT_NE(Library().GetCover(book->key, 3), nullptr);
            EXPECT_NE(Library().GetEpisodeCover(book->key, -1), nullptr);
            for (int episode = 0; episode < book->episodes; ++episode) {
                // Checking for null wouldn't be enough, as a missing episode cover falls back to
                // the large tile. The picture's key shows that the episode's own file was found.
                // Episodes count from 0 here, so the loop stops before the released count.
                EXPECT_NE(Library().GetEpisodeCover(book->key, episode)->key.find("ep_"), std::string::npos);
            }
            for (int volume = 0; volume < static_cast<int>(book->volumes.size()); ++volume) {
                // The same fall-back could hide a missing volume cover, so its key is checked as
                // well.
                EXPECT_NE(Library().GetVolumeCover(book->key, volume)->key.find("vol_"), std::string::npos);
            }

            const auto info = Library().GetBookInfo(book->key);
            ASSERT_NE(info, nullptr);
            EXPECT_EQ(info->tag, book->key);
            EXPECT_FALSE(info->modules.empty());
            // The next loop reads through this optional member, so the test must stop here if it
            // is absent.
            ASSERT_TRUE(info->avatarsInfo);
            for (const auto& member : *info->avatarsInfo) {
                // Each avatar named in the book's data must exist in the cast, or the book would
                // refer to someone who can't be found.
                EXPECT_NE(Cast().GetByNameNoLog(member.name), nullptr) << member.name;
                EXPECT_TRUE(member.traits.contains("female")) << member.name;
            }
            EXPECT_TRUE(info->myAvatar.is_object());
            for (const auto& [item, section] : info->closetQuestLock) {
                // The section is stored as text, so a misspelt one would only show when it is
                // parsed. Case is ignored.
                EXPECT_TRUE(ParseClosetSection(section, NameCase::Ignore)) << item;
            }
            for (const auto& [item, price] : info->closetPrices) EXPECT_GT(price, 0) << item;
        }
    }
    EXPECT_EQ(Cast().GetByNameNoLog("anna")->age, 24);
    EXPECT_EQ(Cast().GetByNameNoLog("zoe")->age, 30);
}

}  // namespace
