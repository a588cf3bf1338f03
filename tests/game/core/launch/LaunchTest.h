#pragma once
// The launch tests' fixture: the real web client over the build's own content storage
// (file:// addresses), recording what it was asked for, and frames of game time that give
// the file transfers a little real time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "GameTest.h"
#include "engine/scenes/SceneManager.h"
#include "engine/web/CurlClient.h"
#include "game/core/names/NameFilterStandIn.h"
#include "game/core/settings/Settings.h"
#include "game/core/ui/PopupInfo.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupTC.h"
#include "support/ContentStorage.h"
#include "support/FreshPreferences.h"

namespace gametest {

// The real client behind the game's name filter stand-in, with the addresses it was asked
// for.
class RecordingWeb final : public engine::web::Client {
public:
    explicit RecordingWeb(std::vector<std::string>& asked) : asked(asked) {}
    std::shared_ptr<engine::web::Request> Get(std::string url, const engine::web::Limits& limits) override {
        asked.push_back(url);
        return real.Get(std::move(url), limits);
    }
    void Poll() override { real.Poll(); }

private:
    NameFilterStandIn real{std::make_unique<engine::web::CurlClient>()};
    std::vector<std::string>& asked;
};

class LaunchTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    LaunchTest() { UseRecordingWeb(); }

    void UseRecordingWeb() {
        asked.clear();
        engine::web::InstallShared(std::make_unique<RecordingWeb>(asked));
    }

    // Frames of game time, each giving the file transfers a moment of real time; at most
    // a minute of game time.
    bool StepUntil(const std::function<bool()>& condition) {
        for (int frame = 0; frame < 3600 && !condition(); ++frame) {
            engine.StepFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return condition();
    }

    static bool InScene(const char* name) { return engine::SceneManager::ActiveSceneName() == name; }
    static bool TermsShown() {
        auto* manager = PopupManager::Instance();
        return manager && dynamic_cast<PopupTC*>(manager->frontPopup.Get());
    }
    static bool RetryShown() {
        auto* manager = PopupManager::Instance();
        return manager && dynamic_cast<PopupInfo*>(manager->frontPopup.Get());
    }
    int Asked(const std::string& part) const {
        int count = 0;
        for (const auto& url : asked) count += url.find(part) != std::string::npos;
        return count;
    }

    std::vector<std::string> asked;
};

}  // namespace gametest
