// The episode stage as the player sees it, from the frames drawn offscreen: a cast line
// with the speaker on stage and the name plate, a narrator line, and an option set with a
// priced option. With MARIVANE_SCREENSHOT_DIR set, the frames are also written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "EpisodeFixture.h"
#include "engine/draw/Image.h"
#include "engine/ui/Geometry.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeOption.h"

namespace {

using gametest::EpisodeTest;

class EpisodeStageTest : public EpisodeTest {
protected:
    // Opens the episode and lets the curtain lift and the opening stage commands run, up to
    // the first line, without playing on.
    void Open(int episode) {
        NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, episode);
        StartIn("MV_Narrative");
        for (int frame = 0; frame < 60 * 30 && lines.empty(); ++frame) engine.StepFrame();
        engine.StepSeconds(2);
    }
    // Ends the lines shown until `count` lines have been handed over.
    void TapUntilLine(std::size_t count) {
        for (int frame = 0; frame < 3000 && lines.size() < count; ++frame) {
            // No canvas while a cast introduction hides it.
            if (Canvas() && Canvas()->waitingForLineContinue) Canvas()->OnClickContinue();
            engine.StepFrame();
        }
        engine.StepSeconds(1.5);  // typed, and the speaker walked in
    }
    engine::draw::Image Frame(const std::string& name) {
        engine::draw::Image frame = engine.Snapshot();
        if (const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR")) {
            std::filesystem::create_directories(dir);
            EXPECT_TRUE(engine::draw::WriteImageFile(frame, std::filesystem::path(dir) / (name + ".png")));
        }
        return frame;
    }
    NarrativeDialogGroup& Slot(int i) { return *Canvas()->groupCabaners[i]; }
};

TEST_F(EpisodeStageTest, ANarratorLineACastLineAndAPricedOptionSet) {
    Open(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(Canvas()->currentGroup.Get(), Canvas()->groupNarrator.Get());
    Frame("EpisodeNarratorLine");

    TapUntilLine(4);                                    // anna's first line
    EXPECT_EQ(Canvas()->currentGroup.Get(), &Slot(1));  // zoe came first, in slot 0
    ASSERT_TRUE(Slot(1).avatarInstance);
    EXPECT_EQ(Slot(1).labelName->text, "Anna");
    EXPECT_EQ(Slot(1).avatarInstance->playingAnim, AvatarExpresion::HAPPY);
    Frame("EpisodeCastLine");

    TapUntilLine(5);
    for (int frame = 0; frame < 600 && !(Canvas() && Canvas()->waitingForOptionSelection); ++frame) {
        if (Canvas() && Canvas()->waitingForLineContinue) Canvas()->OnClickContinue();
        engine.StepFrame();
    }
    engine.StepSeconds(1);
    NarrativeOption& priced = *Canvas()->GetOption(1);
    EXPECT_EQ(priced.Price, 15);
    EXPECT_TRUE(priced._premiumExpensive->ActiveInHierarchy());
    EXPECT_EQ(priced.Text->text, " I think I'm going to like it here.");
    Frame("EpisodeOptionSet");
}

TEST_F(EpisodeStageTest, TheCloudMarkerShowsWhileADownloadedScriptPlays) {
    Open(0);
    engine::GameObject* cloud =
        engine::GameObject::Find("Canvas/NarrativeCanvas/CloudIcon")->FindChild("Cloud");
    EXPECT_FALSE(cloud->ActiveSelf());
    PlayDownloaded("title: S01_E000\n---\ndownloaded\n<<delayMS 100000>>\n===\n");
    cloud = engine::GameObject::Find("Canvas/NarrativeCanvas/CloudIcon")->FindChild("Cloud");
    EXPECT_TRUE(cloud->ActiveSelf());
}

}  // namespace
