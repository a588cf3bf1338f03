/*
 * Follows a remote config value from the server to its reader. A fetch brings the server's values
 * over, activation makes them visible, and GetString then prefers an active value to a default and
 * gives an empty string when there is neither. Answers arrive on polled frames, and the cache ages
 * by the fixture's clock. SetServerValue plays the server, so a value changed between two fetches
 * tells a cached answer from a fresh one.
 */
#include <gtest/gtest.h>

#include <optional>

#include "KitsFixture.h"

namespace kits::testing {
namespace {

constexpr std::int64_t kThreeHours = 3 * 3600;

class RemoteConfig : public KitsTest {
protected:
    StandInRemoteConfig& Config() { return kits->GetBackend().GetRemoteConfig(); }

    // Activates whatever the fetch's outcome was, so a caller can check that a failed fetch
    // changes nothing. The result is empty when the fetch never answered.
    std::optional<FetchStatus> FetchAndActivate(std::int64_t expiration) {
        std::optional<FetchStatus> status;
        Config().Fetch(expiration, [&](FetchStatus s) { status = s; });
        EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Pending);
        PollFrames(1);
        Config().Activate(nullptr);
        PollFrames(1);
        return status;
    }
};

TEST_F(RemoteConfig, ValuesComeFromActiveThenDefaultsThenEmpty) {
    bool defaultsSet = false;
    Config().SetDefaults({{"testAB", "A"}, {"config", "{}"}}, [&] { defaultsSet = true; });
    EXPECT_FALSE(defaultsSet);
    PollFrames(1);
    EXPECT_TRUE(defaultsSet);
    EXPECT_EQ(Config().GetString("testAB"), "A");

    Config().SetServerValue("testAB", "B");
    Config().SetServerValue("shopConfig", R"({"packs":[]})");
    EXPECT_EQ(FetchAndActivate(0), FetchStatus::Success);
    EXPECT_EQ(Config().GetString("testAB"), "B");
    EXPECT_EQ(Config().GetString("shopConfig"), R"({"packs":[]})");
    EXPECT_EQ(Config().GetString("config"), "{}") << "a key the server lacks keeps its default";
    EXPECT_EQ(Config().GetString("unknown"), "");
}

TEST_F(RemoteConfig, FetchedValuesAreInvisibleUntilActivated) {
    Config().SetServerValue("testAB", "B");
    bool activated = false;
    Config().Fetch(0, nullptr);
    PollFrames(1);
    EXPECT_EQ(Config().GetString("testAB"), "");
    Config().Activate([&](bool a) { activated = a; });
    PollFrames(1);
    EXPECT_TRUE(activated);
    EXPECT_EQ(Config().GetString("testAB"), "B");

    // The flag is still true from the first activation, so the false below can only come from this
    // one.
    Config().Activate([&](bool a) { activated = a; });
    PollFrames(1);
    EXPECT_FALSE(activated) << "nothing new was fetched";
}

TEST_F(RemoteConfig, CacheYoungerThanTheExpirationIsServedWithoutAskingTheServer) {
    Config().SetServerValue("testAB", "old");
    FetchAndActivate(kThreeHours);
    Config().SetServerValue("testAB", "new");

    // The cache is 10'799 seconds old, one short of the expiration, so the old value is served.
    now += kThreeHours - 1;
    EXPECT_EQ(FetchAndActivate(kThreeHours), FetchStatus::Success);
    EXPECT_EQ(Config().GetString("testAB"), "old");

    EXPECT_EQ(FetchAndActivate(0), FetchStatus::Success) << "an expiration of 0 always asks";
    EXPECT_EQ(Config().GetString("testAB"), "new");

    Config().SetServerValue("testAB", "newer");
    // The fetch with 0 renewed the cache at the present time, so its age is now exactly 10'800
    // seconds; an age equal to the expiration counts as expired.
    now += kThreeHours;
    FetchAndActivate(kThreeHours);
    EXPECT_EQ(Config().GetString("testAB"), "newer") << "the cache has expired";
}

TEST_F(RemoteConfig, FailedFetchKeepsWhatWasActiveAndALostOneStaysPending) {
    Config().SetServerValue("testAB", "B");
    FetchAndActivate(0);
    Config().SetServerValue("testAB", "C");
    kits->GetBackend().SetFault(BackendOperation::Fetch, Fault::Fail);
    EXPECT_EQ(FetchAndActivate(0), FetchStatus::Failure);
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Failure);
    EXPECT_EQ(Config().GetString("testAB"), "B");

    kits->GetBackend().SetFault(BackendOperation::Fetch, Fault::NeverAnswer);
    EXPECT_EQ(FetchAndActivate(0), std::nullopt);
    EXPECT_EQ(Config().LastFetchStatus(), FetchStatus::Pending);
}

}  // namespace
}  // namespace kits::testing
