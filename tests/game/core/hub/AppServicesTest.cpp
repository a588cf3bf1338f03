// The launch scene's back key and sharing the game.
#include <gtest/gtest.h>

#include "engine/templates/ComponentType.h"
#include "game/core/config/Config.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupExitGame.h"
#include "game/core/ui/PopupManager.h"
#include "kits/Records.h"
#include "support/WalletFixture.h"

namespace {

// Checks the back key every frame, as the launch runner does.
class BackKeyWatch : public engine::Component {
protected:
    void Update() override { App::CheckQueryExit(); }
};

}  // namespace

class AppServicesTest : public gametest::WalletTest {
protected:
    int ExitPopups() {
        int count = 0;
        // Entries can be empty references, so each is tested before the cast that picks out the
        // exit question.
        for (const auto& popup : PopupManager::Instance()->activePopups)
            count += popup && dynamic_cast<PopupExitGame*>(popup.Get()) ? 1 : 0;
        return count;
    }
    std::vector<std::string> SocialActions() {
        std::vector<std::string> actions;
        // Returns the ids in the order they were logged, skipping lines of other types and other
        // events.
        for (auto& line : kits::ReadJsonLines(Kits().GetBackend().GetAnalytics().LogFile())) {
            if (line["type"] == "event" && line["name"] == "social_action")
                actions.push_back(line["params"]["social_action_id"].get<std::string>());
        }
        return actions;
    }
};

TEST_F(AppServicesTest, TheBackKeyAsksToExitOnlyWhileNoPopupShows) {
    // The key is read inside a component's Update, so each press is seen only through a frame that
    // runs while the watch exists.
    engine::GameObject::Create("Watch")->AddComponent<BackKeyWatch>();
    engine.StepFrame();
    EXPECT_EQ(ExitPopups(), 0) << "no key, no question";

    engine.PressBack();
    ASSERT_EQ(ExitPopups(), 1);
    engine.StepSeconds(1);
    engine.PressBack();  // closes the question, whose backdrop then fades
    EXPECT_EQ(ExitPopups(), 0);
    engine.PressBack();
    // A popup still counts as showing while its backdrop fades, so this press neither asks again
    // nor queues a question for later.
    EXPECT_EQ(ExitPopups(), 0) << "the backdrop is still fading";
    engine.StepSeconds(1);
    // Makes sure the fade is over; otherwise the last press would not prove that the question can
    // come back.
    ASSERT_FALSE(PopupManager::Instance()->IsShowingPopups());
    engine.PressBack();
    EXPECT_EQ(ExitPopups(), 1);
}

TEST_F(AppServicesTest, SharingOpensTheSheetWithTheLinkAndReportsIt) {
    // The link comes from the remote configuration, so it has to be in place before sharing.
    Config::UpdateConfigRemote(R"({"Misc": {"shareAppLink": "https://example.invalid/get"}})");
    // The balance is taken before sharing so that a reward given on the way would show.
    const int gems = Save().Gems();
    App::ShareApp();
    const auto shared = kits::ReadJsonLines(Kits().GetShareSheet().RecordFile());
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0]["text"], "https://example.invalid/get");
    EXPECT_EQ(SocialActions(), std::vector<std::string>{"SEND_LINK"});
    EXPECT_EQ(Save().Gems(), gems) << "nothing is credited";
}

TEST_F(AppServicesTest, SharingNeedsTheSaveGame) {
    // Losing the core object takes the save game with it, which the null Game() confirms after a
    // frame. ShareApp must then return without opening the sheet.
    LoseCoreObject();
    engine.StepFrame();
    ASSERT_EQ(App::Game(), nullptr);
    App::ShareApp();
    EXPECT_TRUE(kits::ReadJsonLines(Kits().GetShareSheet().RecordFile()).empty());
}
