// The episode stage as the player sees it, from the frames drawn offscreen: a cast line
// with the speaker on stage and the name plate, a narrator line, and an option set with a
// priced option. With MARIVANE_SCREENSHOT_DIR set, the frames are also written there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "EpisodeFixture.h"
#include "engine/draw/Image.h"
#include "engine/ui/Geometry.h"
#include "game/avatars/AvatarPlayer.h"
#include "game/avatars/ClosetManager.h"
#include "game/episode/cutscenes/CabanerCTS.h"
#include "game/episode/cutscenes/NarrativeCutScene.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeOption.h"
#include "game/episode/stage/NarrativeScene.h"
#include "game/episode/stage/SwitchViewController.h"
#include "support/RigChecks.h"

namespace {

using gametest::EpisodeTest;

class EpisodeStageTest : public EpisodeTest {
protected:
    // Opens the episode and lets the curtain lift and the opening stage commands run, up to
    // the first line, without playing on.
    void Open(int episode) {
        lines.clear();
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
    // Steps until the object of that name shows, then `after` seconds more.
    bool StepUntilShown(const char* name, double after) {
        for (int frame = 0; frame < 60 * 20 && !engine::GameObject::Find(name); ++frame) {
            if (Canvas() && Canvas()->waitingForLineContinue) Canvas()->OnClickContinue();
            engine.StepFrame();
        }
        engine.StepSeconds(after);
        return engine::GameObject::Find(name) != nullptr;
    }
    std::string SceneShown() {
        NarrativeScene* scene = Canvas()->sceneRoot->GetComponentInChildren<NarrativeScene>();
        return scene ? scene->Owner().Name() : "";
    }
};

// The opening of episode 1: the taxi's cutscene over the whole screen, then the host's
// introduction with her large and her name in big letters.
TEST_F(EpisodeStageTest, TheOpeningCutsceneAndTheHostsIntroductionTakeTheScreen) {
    NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, 1);
    StartIn("MV_Narrative");
    ASSERT_TRUE(StepUntilShown(NarrativeCutScene::runtimeName, 1.5));
    EXPECT_FALSE(Canvas());  // the episode is hidden behind it
    Frame("EpisodeCutscene");

    ASSERT_TRUE(StepUntilShown(CabanerCTS::runtimeName, 2.2));
    CabanerCTS& intro = *engine::GameObject::Find(CabanerCTS::runtimeName)->GetComponent<CabanerCTS>();
    ASSERT_TRUE(intro.cabanerInstance);
    EXPECT_EQ(intro.cabanerInstance->key, "zoe");
    EXPECT_EQ(intro.cabanerInstance->Owner().Rect().localScale.x, -1);  // mirrored
    EXPECT_EQ(intro.cabanerInstance->playingAnim, AvatarExpresion::CTS_FLIRTY);
    EXPECT_TRUE(intro.nameGraphic->picture);
    EXPECT_TRUE(intro.nameGraphic->Enabled());
    Frame("EpisodeCastIntroduction");
}

// A scene, the narrator's night sky and the close view, as episodes 3 and 2 show them.
TEST_F(EpisodeStageTest, TheScenesTheNarratorBackdropAndTheCloseView) {
    Open(3);
    EXPECT_EQ(SceneShown(), "beach");
    EXPECT_EQ(Canvas()->sceneDress, AvatarDress::DAYWEAR);
    Frame("EpisodeScene");

    ASSERT_TRUE(StepUntilShown("Closet(Clone)", 1));  // the wardrobe before the challenge
    Frame("EpisodeWardrobe");
    ClosetManager::myInstance->ButtonReturn();
    ASSERT_TRUE(StepUntilShown(NarrativeCutScene::runtimeName, 1.6));
    Frame("EpisodeChallengeCutscene");
    for (int frame = 0; frame < 60 * 20 && Canvas() == nullptr; ++frame) engine.StepFrame();
    TapUntilLine(5);  // Maya, then the close view on her line
    EXPECT_EQ(Canvas()->switchViewController->currentStatus, SwitchViewController::SwitchViewStatus::CLOSE);
    Frame("EpisodeCloseView");

    Open(2);
    EXPECT_EQ(SceneShown(), "narrator_night");
    EXPECT_EQ(Canvas()->currentGroup.Get(), Canvas()->groupNarrator.Get());
    Frame("EpisodeNarratorBackdrop");
}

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

// The players' view of episode 1 on the rigs: the player's face on track 1, the cast's on
// track 2, each line's face and the return to IDLE three lines after it.
TEST_F(EpisodeStageTest, TheCastAndThePlayerStandOnTheirRigsAndTheirFacesFollowTheLines) {
    Open(1);
    TapUntilLine(3);  // the player's happy line, zoe in slot 0
    ASSERT_TRUE(Canvas()->groupPlayer->avatarInstance);
    AvatarCabaner& me = *Canvas()->groupPlayer->avatarInstance;
    EXPECT_NE(dynamic_cast<AvatarPlayer*>(&me), nullptr);
    EXPECT_EQ(me.key, "Player");
    EXPECT_EQ(gametest::Playing(me, 0), "idle");
    EXPECT_EQ(gametest::Playing(me, 1), "Expresiones/happy_EX");
    EXPECT_EQ(gametest::Playing(me, 2), "");
    EXPECT_TRUE(gametest::Shows(*me.skeletonAnimation, "swimwear/swimwear1"));

    TapUntilLine(4);  // anna's happy line beside zoe
    ASSERT_TRUE(Slot(1).avatarInstance && Slot(0).avatarInstance);
    AvatarCabaner& anna = *Slot(1).avatarInstance;
    EXPECT_EQ(gametest::Playing(anna, 0), "idle");
    EXPECT_EQ(gametest::Playing(anna, 2), "Expresiones/happy_EX");
    EXPECT_EQ(gametest::Playing(anna, 1), "");
    EXPECT_TRUE(gametest::Shows(*anna.skeletonAnimation, "swimwear"));
    EXPECT_NE(anna.skeletonAnimation->SortingOrder(),
              Slot(0).avatarInstance->skeletonAnimation->SortingOrder());
    Frame("StageAnnaHappySwimwear");

    TapUntilLine(5);  // the third line since the player's happy one
    EXPECT_EQ(me.playingAnim, AvatarExpresion::IDLE);
    EXPECT_EQ(gametest::Playing(me, 1), "Expresiones/idle_EX");
}

}  // namespace
