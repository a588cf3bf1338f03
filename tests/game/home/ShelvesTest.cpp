// Book tiles and shelves over a catalogue of the test's own: the markers and progress bar
// of a tile, the books a shelf leaves out and the cell of each tile size.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "game/home/LibraryBookUI.h"
#include "game/home/LibraryGroupUI.h"
#include "support/CatalogueFixture.h"

namespace {

// Builds tiles and a shelf by hand over a small catalogue and compares what Setup makes of them. A
// tile takes its markers and bar from the player's progress in the save. A shelf takes its title,
// books and tile size from the catalogue, and makes its tiles from a template inside its grid. The
// cell size is set twice, so the order of calls and frames matters in the shelf's test.
class ShelvesTest : public gametest::CatalogueTest {
protected:
    ShelvesTest() {
        // The orders 1, -1 and 0 differ from the written order, so sorting and leaving out both
        // show. The second group has no name and no books.
        LoadCatalogue(R"({"info": {}, "groups": {
            "wide": {"tileSize": 2, "name": {"en": "New Stories"}, "books": {
                "marivane_1": {"episodes": 5, "episodesTotal": 10, "order": 1},
                "marivane_2": {"episodes": 2, "episodesTotal": 4, "order": -1},
                "marivane_3": {"episodes": 1, "episodesTotal": 4, "order": 0}}},
            "plain": {"tileSize": 1, "books": {}}}})");
    }

    // A tile with its markers and bar, as the scene's template has them.
    LibraryBookUI* Tile(engine::GameObject* parent = nullptr) {
        engine::GameObject* tile = engine::GameObject::Create("Book", parent);
        auto* book = tile->AddComponent<LibraryBookUI>();
        book->cover = engine::GameObject::Create("Cover", tile)->AddComponent<engine::ui::Image>();
        book->newIcon = engine::GameObject::Create("New", tile);
        book->newChaptersIcon = engine::GameObject::Create("NewEpisodes", tile);
        book->progress = engine::GameObject::Create("Progress", tile)->AddComponent<engine::ui::Slider>();
        return book;
    }
};

TEST_F(ShelvesTest, MarkersFollowTheEpisodesSeenAndTheBarThePlayingEpisode) {
    struct Case {
        int seen, playing;
        bool newBook, newEpisodes, bar;
    };
    // Of five released episodes, none seen marks a new book, three seen mark new episodes, and all
    // five seen mark nothing. The bar appears once the player is past episode 1.
    for (const Case c :
         {Case{0, 1, true, false, false}, Case{3, 2, false, true, true}, Case{5, 5, false, false, true}}) {
        SCOPED_TRACE(testing::Message() << c.seen << " of 5 seen, playing " << c.playing);
        Save().SeenEpisodesSet("marivane_1", c.seen);
        Save().PlayingEpisodeSet("marivane_1", c.playing);
        LibraryBookUI* tile = Tile();
        tile->Setup(2, "marivane_1");
        EXPECT_EQ(tile->newIcon->ActiveSelf(), c.newBook);
        EXPECT_EQ(tile->newChaptersIcon->ActiveSelf(), c.newEpisodes);
        EXPECT_EQ(tile->progress->Owner().ActiveSelf(), c.bar);
        // The bar's end is the planned total of 10, not the 5 released so far.
        EXPECT_EQ(tile->progress->maxValue, 10);
        EXPECT_EQ(tile->progress->Value(), c.playing);
    }
}

TEST_F(ShelvesTest, AShelfShowsItsTitleAndTheBooksOfNonNegativeOrderSortedAndSizesAStripTwice) {
    engine::GameObject* root = engine::GameObject::Create("Shelf");
    auto* shelf = root->AddComponent<LibraryGroupUI>();
    shelf->groupLabel = engine::GameObject::Create("Title", root)->AddComponent<engine::ui::Label>();
    engine::GameObject* gridObject = engine::GameObject::Create("Grid", root);
    shelf->grid = gridObject->AddComponent<engine::ui::GridLayoutGroup>();
    // With both anchors at one point, the size set below is the grid's actual size.
    gridObject->Rect().anchorMin = gridObject->Rect().anchorMax = {0, 1};
    gridObject->Rect().pivot = {0, 1};
    gridObject->Rect().sizeDelta = {1070, 300};
    shelf->bookTemplate = Tile(gridObject);

    ASSERT_TRUE(shelf->Setup("wide"));
    EXPECT_EQ(shelf->groupLabel->text, "New Stories");
    EXPECT_EQ(shelf->tileSize, 2);
    EXPECT_EQ(shelf->grid->cellSize, (engine::Vector2{1024, 256})) << "at once";
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < gridObject->ChildCount(); ++i) {
        const auto* tile = gridObject->Child(i)->GetComponent<LibraryBookUI>();
        // Children that are switched off take no place on the shelf, so only active ones are
        // listed.
        if (gridObject->Child(i)->ActiveSelf()) shown.push_back(tile->bookKey);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"marivane_3", "marivane_1"})) << "by order; -1 left out";
    engine.StepFrame();
    // The cell keeps its shape of four to one: 1024 by 256 at first, then 1000 by 250 to fit the
    // 1070 wide grid.
    EXPECT_EQ(shelf->grid->cellSize, (engine::Vector2{1000, 250}))
        << "from the grid's width, at the end of the frame";

    // The same shelf is set up again, so the title and the cell size of the first group must be
    // replaced.
    ASSERT_TRUE(shelf->Setup("plain"));
    // A group without a name shows its key behind a question mark.
    EXPECT_EQ(shelf->groupLabel->text, "?plain");
    EXPECT_EQ(shelf->grid->cellSize, (engine::Vector2{512, 256}));
    shelf->SetGridSize(3);
    EXPECT_EQ(shelf->grid->cellSize, (engine::Vector2{1024, 1024}));
}

}  // namespace
