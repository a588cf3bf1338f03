/*
 * Checks how a book and an episode number become the identity of an episode, and how
 * NarrativeCanvas holds a shared copy of it. The identities are looked up in the built-in
 * catalogue, so the library must be loaded first.
 */
#include <gtest/gtest.h>

#include "game/core/config/ABTests.h"
#include "game/episode/NarrativeCanvas.h"
#include "support/CatalogueFixture.h"

namespace {

// The library is loaded in the constructor, before each test body. EXPECT is used because a
// constructor can't use the fatal ASSERT macros.
class NarrativeCanvasParamsTest : public gametest::CatalogueTest {
protected:
    NarrativeCanvasParamsTest() : CatalogueTest(Resources::BuiltIn) { EXPECT_TRUE(Library().Init()); }
    using Params = NarrativeCanvas::NarrativeCanvasParams;
};

// One grouping is fixed at 20 episodes, so 21 becomes volume 2, episode 1, and 45 becomes volume
// 3, episode 5. The other follows the catalogue, so 12 becomes volume 2, episode 2, and it gives 0
// and 0 past the last listed volume.
TEST_F(NarrativeCanvasParamsTest, AnEpisodesIdentityHasBothVolumeGroupingsAndItsVariant) {
    // The variant is listed as "B" but expected as "b".
    ABTests::LoadTestNarrative(R"({"1": {"12": "B"}})");
    const struct {
        int episode;
        int volumeID, volumeEID, volumeIDSR2, episodeInVol;
        const char* variant;
    } cases[] = {
        {1, 1, 1, 1, 1, ""},    {12, 1, 12, 2, 2, "b"},  // the catalogue's volumes hold 10 episodes each
        {20, 1, 20, 2, 10, ""}, {21, 2, 1, 0, 0, ""},    // beyond the catalogue's volumes
        {45, 3, 5, 0, 0, ""},
    };
    for (const auto& c : cases) {
        const Params params = Params::SetupFromBookEpisode("marivane_1", c.episode);
        EXPECT_EQ(params.bookID, 1) << c.episode;
        EXPECT_EQ(params.bookKey, "marivane_1") << c.episode;
        EXPECT_EQ(params.episodeID, c.episode);
        EXPECT_EQ(params.volumeID, c.volumeID) << c.episode;
        EXPECT_EQ(params.volumeEID, c.volumeEID) << c.episode;
        EXPECT_EQ(params.volumeIDSR2, c.volumeIDSR2) << c.episode;
        EXPECT_EQ(params.episodeInVol, c.episodeInVol) << c.episode;
        EXPECT_EQ(params.variant, c.variant) << c.episode;
        EXPECT_FALSE(params.qaMode);
    }
}

TEST_F(NarrativeCanvasParamsTest, TheSharedIdentityIsACopyTheCallerAssigns) {
    NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(2, 2);
    NarrativeCanvas::sharedParams.SetQA_Mode();
    Params local = NarrativeCanvas::sharedParams;
    local.episodeID = 9;
    EXPECT_EQ(NarrativeCanvas::sharedParams.bookKey, "marivane_2");
    EXPECT_EQ(NarrativeCanvas::sharedParams.episodeID, 2);
    EXPECT_TRUE(NarrativeCanvas::sharedParams.qaMode);

    // Cleaning puts back an empty identity, recognised by book id 0, and clears the QA flag too.
    NarrativeCanvas::CleanInstance();
    EXPECT_EQ(NarrativeCanvas::sharedParams.bookID, 0);
    EXPECT_FALSE(NarrativeCanvas::sharedParams.qaMode);
    EXPECT_EQ(Params::SetupFromBookEpisode("no_such_book", 1).bookID, 0) << "no identity";
    EXPECT_EQ(Params::SetupFromBookEpisode(7, 1).bookKey, "") << "an id the catalogue lacks";
}

}  // namespace
