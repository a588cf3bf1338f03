// The download test scene: its label follows the text table, its button runs a pass alone.
#include <gtest/gtest.h>

#include "DebugTest.h"
#include "game/debug/testDownload.h"

namespace {

using testDownloadTest = DebugTest;

TEST_F(testDownloadTest, TheLabelShowsTheTextTablesVersion) {
    EXPECT_EQ(engine.LabelText("Canvas/Version"), "TEXT RESOURCE VERSION:\n" + App::T("VERSION"));
}

TEST_F(testDownloadTest, ItsButtonRunsAPassThatNeedsEveryPackage) {
    auto* runner = App::Runner<testDownload>();
    ASSERT_NE(runner, nullptr);
    // A made-up path is needed too, unlike in the debug menu, whose answer depends on the package
    // name and the current book.
    EXPECT_TRUE(runner->IsPackageNeededNow("anything/at/all"));
    ASSERT_TRUE(engine.Tap("Canvas/Download"));
    EXPECT_TRUE(DownloadManager::Instance->isProcessing);
    // The pass gets up to 120 frames; the cap turns one that never ends into a failed expectation
    // instead of a hang.
    for (int frame = 0; frame < 120 && DownloadManager::Instance->isProcessing; ++frame) engine.StepFrame();
    EXPECT_FALSE(DownloadManager::Instance->isProcessing)
        << "the pass ends (nothing answers) and another may start";
    ASSERT_TRUE(engine.Tap("Canvas/Download"));
    EXPECT_TRUE(DownloadManager::Instance->isProcessing);
}

}  // namespace
