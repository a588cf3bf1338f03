// Remote configuration: which texts reach which owner in which order, what a failed or
// pending fetch hands out, the cache, the refetch on return from the background and the
// pull accessors.
#include "engine/Engine.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"
#include "game/online/ports/RemoteValueOwners.h"
#include "support/BackendFixture.h"

namespace {

using FM = FirebaseManager;

// The order matters twice: it is the order in which the keys must arrive, and the table below
// takes its expected keys as the first so many of this list. The first six are handed over even
// when their value is "{}"; the remaining five are not. A new key belongs in the group whose rule
// it follows.
const std::vector<std::string> kPushedKeys = {
    FM::KEY_CONFIG,         FM::KEY_SHOP,
    FM::KEY_SPECIALOFFER,   FM::KEY_SEASONALGIFT,
    FM::KEY_INITIAL_VALUES, FM::KEY_CLOSET,
    FM::KEY_DAILY_PRIZES,   FM::KEY_HOME_REWARDED_AD,
    FM::KEY_BANNERS,        FM::KEY_AB_S5_UNLOCK_ALL_CLOSET,
    FM::KEY_AB_NARRATIVE,
};

// Takes the place of the real owners behind the port and keeps each key with its text, in order of
// arrival, without acting on it.
class RecordingOwners : public RemoteValueOwners {
public:
    void Load(std::string_view key, const std::string& text) override { loads.emplace_back(key, text); }
    std::vector<std::pair<std::string, std::string>> loads;
};

class RemoteConfigDispatchTest : public BackendTest {
protected:
    // The installed owners are fetched before the recorder replaces them, so that the destructor
    // can put them back. The recorder is a member and ends with the fixture, so the port must not
    // keep pointing at it.
    RemoteConfigDispatchTest() : owners(Port<RemoteValueOwners>::Get()) {
        Port<RemoteValueOwners>::Install(recorder);
        NetworkTime::SetDeviceClock([this] { return now * 1000; });
    }
    ~RemoteConfigDispatchTest() override { Port<RemoteValueOwners>::Install(owners); }

    void SetEveryKey(const std::string& value) {
        for (const std::string& key : kPushedKeys) Kit().GetRemoteConfig().SetServerValue(key, value);
    }
    // Keys repeat here when a later fetch hands them out again, since the recorder is not cleared
    // between fetches.
    std::vector<std::string> LoadedKeys() const {
        std::vector<std::string> keys;
        for (const auto& [key, text] : recorder.loads) keys.push_back(key);
        return keys;
    }
    // Moves the clock, then goes through a pause and a return. One frame runs while paused so that
    // the engine notices it, and five follow so that a refetch can be answered and handed out.
    void ComeBackAfter(std::int64_t seconds) {
        now += seconds;
        engine::Engine::SetApplicationPaused(true);
        engine.StepFrame();
        engine::Engine::SetApplicationPaused(false);
        engine.StepFrames(5);
    }

    RemoteValueOwners& owners;
    RecordingOwners recorder;
    // In seconds, and separate from kitsNow: this clock decides the refetch on return, the kits'
    // clock the age of the cache.
    std::int64_t now = 1'700'000'000;
};

struct DispatchCase {
    const char* name;
    std::string value;       // of every pushed key
    std::size_t pushedKeys;  // how many of the list, from its start, are handed over
};

class DispatchTableTest : public RemoteConfigDispatchTest,
                          public testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTableTest, EachKeyIsHandedOverInOrderByTheEmptyObjectRule) {
    SetEveryKey(GetParam().value);
    // This key is absent from the expected list: its value goes into the save and not to the
    // owners.
    Kit().GetRemoteConfig().SetServerValue(FM::KEY_TESTAB, "B");
    StartOnlineServices();
    engine.StepFrames(10);
    const std::vector<std::string> expected(kPushedKeys.begin(), kPushedKeys.begin() + GetParam().pushedKeys);
    EXPECT_EQ(LoadedKeys(), expected);
    // Owners receive the text exactly as the server holds it, unparsed.
    for (const auto& [key, text] : recorder.loads) EXPECT_EQ(text, GetParam().value) << "unchanged";
    EXPECT_EQ(App::Game()->GetString("test_ab", &App::Game()->status()), "B")
        << "the save takes the A/B group";
}

// An empty text reaches nobody (0 keys), "{}" reaches the first six, and an object with content
// reaches all 11.
INSTANTIATE_TEST_SUITE_P(Values, DispatchTableTest,
                         testing::Values(DispatchCase{"Empty", "", 0}, DispatchCase{"EmptyObject", "{}", 6},
                                         DispatchCase{"Valid", R"({"a": 1})", 11}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigDispatchTest, AFailedOrPendingFetchHandsOutNothing) {
    for (const kits::Fault fault : {kits::Fault::Fail, kits::Fault::NeverAnswer}) {
        SCOPED_TRACE(static_cast<int>(fault));
        SetEveryKey(R"({"a": 1})");
        // The fault is set before the first start, so the fetch made by the start itself is hit as
        // well as the explicit one below.
        Kit().SetFault(kits::BackendOperation::Fetch, fault);
        // The second round keeps the backend that the first one started; just the fault changes.
        if (!FM::instance) StartOnlineServices();
        Backend().RemoteConfigFetchDataAsync();
        engine.StepSeconds(2);
        EXPECT_TRUE(recorder.loads.empty());
    }
}

TEST_F(RemoteConfigDispatchTest, DebugBuildsAlwaysAskTheServerOthersServeTheCacheForThreeHours) {
    Kit().GetRemoteConfig().SetServerValue(FM::KEY_BANNERS, "first");
    StartOnlineServices();
    engine.StepFrames(10);
    // No other pushed key has a server value here, so the last entry can be nothing but the
    // banners.
    ASSERT_EQ(recorder.loads.back().second, "first");

    Kit().GetRemoteConfig().SetServerValue(FM::KEY_BANNERS, "second");
    // One second short of the cache's lifetime. The extra second further down reaches the limit
    // exactly, and from there every build must ask the server again.
    kitsNow += FM::RemoteConfigCacheSeconds - 1;
    Backend().RemoteConfigFetchDataAsync();
    engine.StepFrames(10);
    const bool debug = engine::device::IsDebugBuild();
    EXPECT_EQ(recorder.loads.back().second, debug ? "second" : "first")
        << "the cached values are handed out again";
    kitsNow += 1;
    Backend().RemoteConfigFetchDataAsync();
    engine.StepFrames(10);
    EXPECT_EQ(recorder.loads.back().second, "second");
}

TEST_F(RemoteConfigDispatchTest, ReturningFromTheBackgroundRefetchesFromTenSecondsOn) {
    StartOnlineServices();
    engine.StepFrames(10);
    const std::int64_t first = Backend().lastFetch;
    ASSERT_EQ(first, now);
    const std::size_t dispatches = recorder.loads.size();
    // Set after the first fetch, so it can reach the owners through a refetch alone.
    Kit().GetRemoteConfig().SetServerValue(FM::KEY_CONFIG, R"({"Misc": {}})");

    ComeBackAfter(9);
    EXPECT_EQ(Backend().lastFetch, first);
    EXPECT_EQ(recorder.loads.size(), dispatches);
    // This absence lasts one second, yet it refetches: the ten seconds count from the last fetch
    // (9 + 1), not from the moment of leaving.
    ComeBackAfter(1);
    EXPECT_EQ(Backend().lastFetch, first + 10);
    EXPECT_EQ(LoadedKeys().back(), FM::KEY_CONFIG);
}

TEST_F(RemoteConfigDispatchTest, WithoutTheBackendThePullAccessorsGiveTheBuiltInTexts) {
    // Failing the dependency check keeps remote configuration from running at all, so each
    // accessor has to fall back.
    Kit().SetFault(kits::BackendOperation::DependencyCheck, kits::Fault::Fail);
    StartOnlineServices();
    EXPECT_FALSE(FM::IsRunningRemoteConfig());
    EXPECT_EQ(FM::SpinnerJson(), engine::Resources::LoadText("Data/Spinner").value_or(""));
    EXPECT_EQ(FM::ShopConfigJson(), engine::Resources::LoadText("Data/ShopConfig").value_or(""));
    EXPECT_EQ(FM::ConfigJson(), engine::Resources::LoadText("Data/Config").value_or(""));
    // A missing resource would make both sides of the comparison above empty and equal; this shows
    // that the text is really there.
    EXPECT_FALSE(FM::ConfigJson().empty());
    EXPECT_EQ(FM::ChestPrizesJson(), "") << "no built-in chest prizes";
    // No value at all while remote configuration is not running. Once it runs without a server
    // value, the answer is an empty text instead, as the next test expects.
    EXPECT_EQ(FM::TestAB(), std::nullopt);
    EXPECT_TRUE(FM::GetFeaturedBooks().empty());
}

TEST_F(RemoteConfigDispatchTest, RunningThePullAccessorsTakeNonEmptyRemoteValues) {
    auto& server = Kit().GetRemoteConfig();
    server.SetServerValue(FM::KEY_SPINNER, R"({"slices": []})");
    server.SetServerValue(FM::KEY_CHESTPRIZES, R"({"tiers": []})");
    server.SetServerValue(FM::KEY_FEATURED_BOOKS, R"({"featuredList": ["marivane_2", "marivane_1"]})");
    StartOnlineServices();
    engine.StepFrames(10);
    ASSERT_TRUE(FM::IsRunningRemoteConfig());
    EXPECT_EQ(FM::SpinnerJson(), R"({"slices": []})");
    EXPECT_EQ(FM::ChestPrizesJson(), R"({"tiers": []})");
    // Running is not enough to replace a built-in text: a key without a remote value still gives
    // the resource.
    EXPECT_EQ(FM::ShopConfigJson(), engine::Resources::LoadText("Data/ShopConfig").value_or("")) << "unset";
    EXPECT_EQ(FM::TestAB(), "");
    EXPECT_EQ(FM::GetFeaturedBooks(), (std::vector<std::string>{"marivane_2", "marivane_1"}));
    // Broken JSON, an array where an object is expected, and a list entry that is not a string.
    // Each one yields an empty list, not an error or the list fetched earlier.
    for (const char* bad : {"{", "[]", R"({"featuredList": [1]})"}) {
        server.SetServerValue(FM::KEY_FEATURED_BOOKS, bad);
        Backend().RemoteConfigFetchDataAsync();
        engine.StepFrames(10);
        EXPECT_TRUE(FM::GetFeaturedBooks().empty()) << bad;
    }
}

}  // namespace
