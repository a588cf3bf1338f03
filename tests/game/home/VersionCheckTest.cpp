// The home screen's version check against a loopback endpoint: the request it sends, and
// which replies ask the player to update.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "../../engine/web/LoopbackServer.h"
#include "GameTest.h"
#include "engine/device/Device.h"
#include "engine/scenes/SceneManager.h"
#include "engine/web/WebRequest.h"
#include "game/core/settings/Settings.h"
#include "game/core/settings/Version.h"
#include "game/core/ui/PopupManager.h"
#include "game/core/ui/PopupQuestion.h"
#include "support/FreshPreferences.h"

namespace {

// Opens the home screen while a small local server stands in for the version endpoint, then looks
// at the query that arrived and at the popup in front. Each test sets its reply first and opens
// the screen afterwards, because the check runs when the screen opens. A link for the current
// platform leads to a question, and its "yes" answer goes to a launcher that records addresses.
// The counter of requests tells a check that was never sent from one that was answered without a
// link.
class VersionCheckTest : public gametest::WithFreshPreferences<GameTest> {
protected:
    void SetUp() override {
        server.Routes().Get("/checkGameVersion",
                            [this](const httplib::Request& request, httplib::Response& res) {
                                // The server answers on a thread of its own while the test thread
                                // may be setting the next reply, so both sides take the mutex.
                                std::lock_guard lock(mutex);
                                ++asked;
                                path = request.path;
                                v = request.get_param_value("v");
                                p = request.get_param_value("p");
                                r = request.get_param_value("r");
                                res.set_content(reply, "application/json");
                            });
        server.Start();
        UseEndpoint(server.Url("/checkGameVersion"));
        engine::device::SetWebLauncher(browser.Launcher());
    }
    void TearDown() override { engine::web::ResetShared(); }

    // Starts from default settings and changes only the address, so a second call replaces the
    // endpoint chosen in the set-up.
    static void UseEndpoint(const std::string& address) {
        Settings settings;
        settings.versionCheck = address;
        Settings::Replace(settings);
    }

    // A home screen and enough real time for the request to end.
    void OpenHome() {
        StartHome();
        // The request runs in real time, not game time. 120 frames with a pause of 2 ms each give
        // it at least 240 ms, and the stepping lets the game handle the reply.
        for (int frame = 0; frame < 120; ++frame) {
            engine.StepFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // Null when there is no popup manager, no popup in front, or one of another kind, which the
    // tests read as nothing asked.
    static PopupQuestion* Question() {
        PopupManager* popups = PopupManager::Instance();
        return popups ? dynamic_cast<PopupQuestion*>(popups->frontPopup.Get()) : nullptr;
    }
    void Reply(std::string text) {
        std::lock_guard lock(mutex);
        reply = std::move(text);
    }

    engine::testsupport::LoopbackServer server;
    engine::device::RecordingWebLauncher browser;
    std::mutex mutex;
    std::string reply = "{}";
    int asked = 0;
    std::string path, v, p, r;
};

TEST_F(VersionCheckTest, TheRequestNamesVersionPlatformAndTimeAndAnAndroidLinkAsksToUpdate) {
    Reply(R"({"Android": "https://store.marivane.invalid/app", "iOS": "https://apps.marivane.invalid"})");
    OpenHome();
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(path, "/checkGameVersion");
    EXPECT_EQ(v, ApplicationVersion);
    EXPECT_EQ(p, "Android");
    EXPECT_FALSE(r.empty());
    PopupQuestion* question = Question();
    ASSERT_TRUE(question);
    question->OnPopupPanelButtonClick("yes", nullptr);
    EXPECT_EQ(browser.opened, std::vector<std::string>{"https://store.marivane.invalid/app"});
}

TEST_F(VersionCheckTest, RepliesWithoutALinkForThisPlatformAskNothing) {
    // The screen is opened anew for each reply. An array, an empty link and text that does not
    // parse all have to count as no link, just like an empty object.
    for (const char* reply :
         {"{}", "[]", R"({"iOS": "https://apps.marivane.invalid"})", R"({"Android": ""})", "not json"}) {
        SCOPED_TRACE(reply);
        Reply(reply);
        OpenHome();
        EXPECT_FALSE(Question());
    }
    engine::device::SetPlatformName("iOS");
    Reply(R"({"Android": "https://store.marivane.invalid/app"})");
    OpenHome();
    EXPECT_EQ(p, "iOS");
    EXPECT_FALSE(Question()) << "another platform's link";
}

TEST_F(VersionCheckTest, AConnectionErrorAsksNothing) {
    // Replaces the server's address with a port where no server is expected, so the request ends
    // in an error instead of a reply.
    UseEndpoint("http://127.0.0.1:1/checkGameVersion");
    OpenHome();
    EXPECT_FALSE(Question());
}

TEST_F(VersionCheckTest, NotNowHoldsForThisScreenOnlyAndANewHomeScreenAsksAgain) {
    Reply(R"({"Android": "https://store.marivane.invalid/app"})");
    OpenHome();
    PopupQuestion* question = Question();
    ASSERT_TRUE(question);
    question->OnPopupPanelButtonClick("no", nullptr);
    engine.StepSeconds(1);
    EXPECT_TRUE(browser.opened.empty());
    OpenHome();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(Question());
}

TEST_F(VersionCheckTest, OfflineNothingIsAsked) {
    // The server is still running and would offer a link, so a count of 0 shows the check was held
    // back before sending.
    engine::device::SetNetworkReachability(engine::device::Reachability::NotReachable);
    Reply(R"({"Android": "https://store.marivane.invalid/app"})");
    OpenHome();
    EXPECT_EQ(asked, 0);
}

}  // namespace
