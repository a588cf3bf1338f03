/*
 * Checks what concerns the kits as a set: that secrets handed to them stay out of logs and files,
 * and that the current kits can be replaced between tests. The first test gathers what a session
 * logs and writes, then searches it for each secret. The second works through the free functions
 * Current and Poll, on folders of its own.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "KitsFixture.h"
#include "engine/log/Log.h"

namespace kits::testing {
namespace {

using KitSet = KitsTest;

// Every secret the game hands over, through a whole session of every kit: none may show
// up in a log line or in any file the stand-ins write.
TEST_F(KitSet, SecretsNeverReachLogsOrFiles) {
    // Each value is different, so a failed search tells which one leaked.
    const std::vector<std::string> secrets = {"SECRET-ad-key",      "SECRET-unit-i",  "SECRET-unit-r",
                                              "SECRET-social-app",  "SECRET-client",  "SECRET-dev-key",
                                              "SECRET-support-api", "SECRET-platform"};
    std::string logged;
    // The sink writes to a local of this test, so it has to be reset before the test ends.
    engine::log::SetSink(
        [&](engine::LogLevel, std::string_view line) { logged += std::string(line) + "\n"; });

    auto& ads = kits->GetAds();
    ads.Initialize(
        {"SECRET-ad-key", {{"SECRET-unit-i", AdFormat::Interstitial}, {"SECRET-unit-r", AdFormat::Rewarded}}},
        nullptr);
    ads.Load("SECRET-unit-r");
    // This unit was not loaded, so the call takes the failure path, where an id easily slips into
    // a message.
    ads.Show("SECRET-unit-i", "not ready");
    kits->GetSocialLogin().Init({"SECRET-social-app", "SECRET-client"}, nullptr);
    kits->GetAttribution().Start({"SECRET-dev-key", "user", true, true, nullptr});
    kits->GetSupportDesk().Install({"SECRET-support-api", "", "SECRET-platform", {}});
    kits->GetSupportDesk().ShowFAQs({});
    // These frames let the start-up requests be answered before the second round of calls uses the
    // kits.
    PollFrames(3);
    ads.Show("SECRET-unit-r", "home");
    kits->GetSocialLogin().LogIn({}, nullptr);
    kits->GetBackend().GetAuth().SignInAnonymously(nullptr);
    PollFrames(10);
    engine::log::ResetSink();

    std::string written;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        written += text.str();
    }
    // Guards against a hollow pass: with nothing written, the searches of the files below would
    // succeed whatever the kits did.
    EXPECT_FALSE(written.empty());
    for (const auto& secret : secrets) {
        EXPECT_EQ(logged.find(secret), std::string::npos) << secret << " logged";
        EXPECT_EQ(written.find(secret), std::string::npos) << secret << " written";
    }
}

TEST(CurrentKits, TestResetGivesFreshKitsOnTheGivenFoldersAndPollDelivers) {
    TemporaryFolder folder;
    ResetCurrentForTests({folder.path / "cloud", folder.path / "device", [] { return 0; }});
    bool usable = false;
    Current().GetBackend().CheckDependencies([&](bool u) { usable = u; });
    // The free Poll drives the current kits, so the answer arrives without touching their
    // dispatcher directly.
    Poll();
    EXPECT_TRUE(usable);
    Current().GetShareSheet().ShareText("hello");
    EXPECT_TRUE(std::filesystem::exists(folder.path / "device" / "share-sheet.jsonl"));

    TemporaryFolder next;
    // A second folder keeps the new kits apart from the first set's files, and the empty queue
    // shows that no delivery was carried over.
    ResetCurrentForTests({next.path / "cloud", next.path / "device", [] { return 0; }});
    EXPECT_EQ(Current().GetDispatcher().Pending(), 0u);
}

}  // namespace
}  // namespace kits::testing
