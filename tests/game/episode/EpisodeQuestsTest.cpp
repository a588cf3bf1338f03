// The sample book's quests as a new player meets them: episode 1's first command completes
// the welcome quest with its toast and report, and playing the episode to its end advances
// the episodes quest.
#include <gtest/gtest.h>

#include "EpisodeFixture.h"
#include "game/rewards/PopUpQuest.h"
#include "game/rewards/Quest.h"

namespace {

class EpisodeQuestsTest : public gametest::EpisodeTest {
protected:
    std::vector<int> QuestCompletedGems() {
        std::vector<int> gems;
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile())) {
            if (line["type"] == "event" && line["name"] == "quest_completed")
                gems.push_back(line["params"]["gem_reward"].get<int>());
        }
        return gems;
    }
};

TEST_F(EpisodeQuestsTest, TheFirstEpisodeOpensByCompletingTheWelcomeQuestWithItsToast) {
    NarrativeCanvas::sharedParams = Params::SetupFromBookEpisode(1, 1);
    StartIn("MV_Narrative");
    for (int frame = 0; frame < 120 && !PopUpQuest::currentPopup; ++frame) engine.StepFrame();
    ASSERT_TRUE(PopUpQuest::currentPopup) << "the toast shows";
    EXPECT_EQ(PopUpQuest::currentQuest->questStatus.category, Quest::Category::welcome);
    EXPECT_TRUE(lines.empty()) << "before anything else of the episode";
    const auto welcome = Quest::GetCurrentStatus(Quest::Group::global, Quest::Category::welcome);
    ASSERT_TRUE(welcome);
    EXPECT_EQ(welcome->value, 1);
    EXPECT_TRUE(welcome->IsClaimable());
    engine.StepFrames(5);
    EXPECT_EQ(QuestCompletedGems(), (std::vector<int>{welcome->rewards[0].quantity}));
}

TEST_F(EpisodeQuestsTest, EpisodeOnePlayedFromTheHomeScreenToItsEndAdvancesTheEpisodesQuest) {
    Save().PlayerNameSet("marivane_1", "Ava");
    App::Library()->GetBook("marivane_1")->currentEpisode = 1;  // as the home screen's play sets it
    Play(1);
    engine.StepSeconds(0.6);  // the end's pause
    EXPECT_EQ(Save().GetQuestProgress(Quest::Group::global, Quest::Category::episodes), 1);
    EXPECT_EQ(Save().GetQuestProgress(Quest::Group::global, Quest::Category::welcome), 1);
}

}  // namespace
