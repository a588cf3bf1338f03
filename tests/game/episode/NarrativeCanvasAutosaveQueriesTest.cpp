/*
 * Exercises the static autosave queries of NarrativeCanvas with files on disk and no canvas
 * instance. WriteAutosave stores a small RuntimeSave under the local file name, the queries then
 * look it up by book key, and InData checks the disk directly, so a deletion is not judged by the
 * code that did it. Later writes in a test replace the same file, so the order of the steps
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "GameTest.h"
#include "engine/files/Folders.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/hub/App.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"

namespace {

using RuntimeSave = NarrativeCanvas::RuntimeSave;
using Names = std::vector<std::string>;

// What the home screen asks of an autosave while no episode scene is open.
class NarrativeCanvasAutosaveQueriesTest : public GameTest {
protected:
    // ASSERT_TRUE needs a function that returns void, and on a failed write it leaves only this
    // helper: the failure is recorded and the calling test runs on.
    static void WriteAutosave(const std::string& book, int episode, std::optional<Names> cards = {}) {
        RuntimeSave save;
        save.bookKey = book;
        save.episodeID = episode;
        save.VM.resize(2);
        save.Cards = std::move(cards);
        ASSERT_TRUE(LocalFiles::Write("Autosave_" + book + ".json", save.GetJSON()));
    }
    static bool InData(const std::string& name) {
        return std::filesystem::exists(engine::folders::PersistentData() / "Data" / name);
    }
};

TEST_F(NarrativeCanvasAutosaveQueriesTest, BothNamesOfABookAndNoneForAnUnsafeKey) {
    EXPECT_EQ(NarrativeCanvas::GetAutoSaveNames("marivane_2"),
              (Names{"Autosave_marivane_2.json", "Autosave_marivane_2_Cloud.json"}));
    EXPECT_EQ(NarrativeCanvas::GetAutoSaveNames(),
              (Names{"Autosave_marivane_1.json", "Autosave_marivane_1_Cloud.json"}))
        << "the current book";
    // With no current book the name falls back to Unknown instead of leaving a gap after the
    // underscore.
    App::SetBook("");
    EXPECT_EQ(NarrativeCanvas::GetAutoSaveNames()[0], "Autosave_Unknown.json");
    // A key that would climb out of the folder yields an empty list, so index 0 may be read only
    // for keys that pass.
    EXPECT_TRUE(NarrativeCanvas::GetAutoSaveNames("../x").empty());
}

TEST_F(NarrativeCanvasAutosaveQueriesTest, TheAutosaveTellsWhichEpisodeOfWhichBookIsUnderWay) {
    EXPECT_FALSE(NarrativeCanvas::RuntimeProgress_GetAutosave("marivane_1"));
    EXPECT_FALSE(NarrativeCanvas::RuntimeProgress_IsPlayingEpisode("marivane_1", 1)) << "no file";

    WriteAutosave("marivane_1", 3, Names{"anna;Single"});
    const auto saved = NarrativeCanvas::RuntimeProgress_GetAutosave("marivane_1");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Cards, Names{"anna;Single"});
    EXPECT_TRUE(NarrativeCanvas::RuntimeProgress_IsPlayingEpisode("marivane_1", 3));
    EXPECT_FALSE(NarrativeCanvas::RuntimeProgress_IsPlayingEpisode("marivane_1", 2));
    EXPECT_FALSE(NarrativeCanvas::RuntimeProgress_IsPlayingEpisode("marivane_2", 3)) << "another book's file";

    // This replaces the episode 3 file. The stored number now equals the one asked for, yet
    // episode 0 never counts as being played.
    WriteAutosave("marivane_1", 0);
    EXPECT_FALSE(NarrativeCanvas::RuntimeProgress_IsPlayingEpisode("marivane_1", 0)) << "the test episode";

    // Text that does not parse reads as no autosave, the same answer as a missing file.
    ASSERT_TRUE(LocalFiles::Write("Autosave_marivane_1.json", "{not json"));
    EXPECT_FALSE(NarrativeCanvas::RuntimeProgress_GetAutosave("marivane_1"));
    EXPECT_FALSE(NarrativeCanvas::RuntimeProgress_IsPlayingEpisode("marivane_1", 3));
}

TEST_F(NarrativeCanvasAutosaveQueriesTest, DeletingTakesEachNamedFileAndMissingOnesCountAsGone) {
    WriteAutosave("marivane_1", 2);
    ASSERT_TRUE(LocalFiles::Write("Autosave_marivane_1_Cloud.json", "{}"));
    EXPECT_TRUE(NarrativeCanvas::RuntimeProgress_Delete("Autosave_missing.json"));
    // The list overload takes both names, so the local file and its cloud copy go together.
    NarrativeCanvas::RuntimeProgress_Delete(NarrativeCanvas::GetAutoSaveNames("marivane_1"));
    EXPECT_FALSE(InData("Autosave_marivane_1.json"));
    EXPECT_FALSE(InData("Autosave_marivane_1_Cloud.json"));
}

}  // namespace
