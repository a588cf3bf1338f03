// The sample book's first episode as a new player meets it: the taxi's cutscene, the villa
// and the host's introduction come before the first line, and the host is saved as met.
#include <gtest/gtest.h>

#include "EpisodeFixture.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/cutscenes/CabanerCTS.h"
#include "game/episode/cutscenes/NarrativeCutScene.h"
#include "game/episode/stage/NarrativeScene.h"

namespace {

class EpisodeOpeningTest : public gametest::EpisodeTest {
protected:
    // Opens episode 1 and runs it, untouched, up to its first line; what showed on the way.
    void OpenToFirstLine() {
        NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, 1);
        StartIn("MV_Narrative");
        for (int frame = 0; frame < 60 * 30 && lines.empty(); ++frame) {
            engine.StepFrame();
            cutscene = cutscene || engine::GameObject::Find(NarrativeCutScene::runtimeName);
            introduction = introduction || (cutscene && engine::GameObject::Find(CabanerCTS::runtimeName));
        }
    }
    bool cutscene = false, introduction = false;
};

TEST_F(EpisodeOpeningTest, TheCutsceneTheVillaAndTheHostComeBeforeTheFirstLine) {
    for (const std::string name : {"", "Ava"}) {
        SCOPED_TRACE(name);
        Relaunch();
        EpisodeTest::SetUp();
        cutscene = introduction = false;
        lines.clear();
        Save().PlayerNameSet("marivane_1", name);  // none: the creation intro finds no screen yet
        OpenToFirstLine();
        ASSERT_EQ(
            lines,
            (std::vector<std::string>{"The sun sets over Sunset Villa as your taxi pulls up at the gate."}));
        EXPECT_TRUE(cutscene);
        EXPECT_TRUE(introduction);
        engine.StepSeconds(0.5);             // the introduction's last fade lifting
        EXPECT_FALSE(TransitionFX::Find());  // no fade left over the story
        NarrativeScene* scene = Canvas()->sceneRoot->GetComponentInChildren<NarrativeScene>();
        ASSERT_TRUE(scene);
        EXPECT_EQ(scene->Owner().Name(), "villa_day");
        EXPECT_EQ(Canvas()->varsRAM->GetValueNoLog("$playername").AsText(), name);
        EXPECT_EQ(Canvas()->varsRAM->GetValueNoLog("$s01001_zoe_card").AsText(),
                  "zoe;Zoe;Your host for the summer");

        Relaunch();  // the save on disk
        EpisodeTest::SetUp();
        EXPECT_EQ(Save().Characters("marivane_1"), "ZOE");  // once, though met twice
    }
}

}  // namespace
