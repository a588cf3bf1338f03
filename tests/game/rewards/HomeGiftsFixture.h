#pragma once
// The home gifts' fixture: a player who has a name in the first book reaches the home
// screen from the launch, with the real web over the build's content storage behind the
// time-service stand-in (so the server clock is valid and the home start-up popups run),
// a device clock the test sets, and the wallet fixture's record of currency events.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/launch/LaunchTest.h"
#include "engine/scenes/SceneManager.h"
#include "game/core/time/TimeServiceStandIn.h"
#include "game/rewards/RewardClaim.h"
#include "support/WalletFixture.h"

namespace gametest {

inline constexpr const char* kFloatingButtons = "Canvas/Safe/FloatingButtons";
inline constexpr const char* kPopups = "PopupsUI/Canvas/PopupManager/";
inline constexpr const char* kRewardOverlay = "PopupsUI/Canvas/Overlay/Runtime - RewardClaim";

class HomeGiftsTest : public WalletTest {
protected:
    void SetUp() override {
        engine::web::InstallShared(
            std::make_unique<TimeServiceStandIn>(std::make_unique<RecordingWeb>(asked)));
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
    }

    // The launch as a returning player of `level`; `beforeHome` runs once the save exists,
    // before the home screen is built (where gifts are fed, as the remote values would be).
    void LaunchHome(int level, const std::function<void()>& beforeHome = {}) {
        engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
        StartIn("1_Launch");
        engine.StepFrames(3);
        ASSERT_TRUE(App::Game());
        Save().PlayerNameSet("marivane_1", "Robin");
        Save().SetLevel(level);
        Save().Save(true);
        if (beforeHome) beforeHome();
        ASSERT_TRUE(StepUntil([] { return engine::SceneManager::ActiveSceneName() == "2_MyLibrary"; }));
    }

    bool StepUntil(const std::function<bool()>& condition, int frames = 3600) {
        for (int frame = 0; frame < frames && !condition(); ++frame) {
            engine.StepFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return condition();
    }

    // Waits for the reward overlay's items to be in, taps it and waits for it to close.
    void ClaimRewards() {
        ASSERT_TRUE(StepUntil(
            [] { return RewardClaim::Find() && RewardClaim::Showed && !RewardClaim::Find()->isCreating; },
            600));
        ASSERT_TRUE(engine.Tap(kRewardOverlay));
        ASSERT_TRUE(StepUntil([] { return !RewardClaim::Find(); }, 600));
    }

    static Popup* Front() {
        PopupManager* popups = PopupManager::Instance();
        return popups ? popups->frontPopup.Get() : nullptr;
    }

    std::vector<std::string> asked;
};

}  // namespace gametest
