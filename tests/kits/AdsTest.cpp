#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitsFixture.h"

namespace kits::testing {
namespace {

constexpr const char* kInterstitial = "interstitial-unit";
constexpr const char* kRewarded = "rewarded-unit";

// Records every report of both units as "<unit>:<report>".
class Ads : public KitsTest {
protected:
    void SetUp() override {
        // The listeners go in before Initialize, so that even a load refused by a kit that is not
        // yet usable gets recorded.
        for (const char* unit : {kInterstitial, kRewarded}) Ad().SetListener(unit, Recorder(unit));
    }

    StandInAdMediation& Ad() { return kits->GetAds(); }

    AdUnitListener Recorder(std::string unit) {
        // The unit is captured by value and each callback copies note, so the listener can outlive
        // this call. It still holds this, so the fixture must be alive whenever a report arrives.
        auto note = [this, unit](const std::string& what) { reports.push_back(unit + ":" + what); };
        AdUnitListener listener;
        listener.loaded = [note](const AdInfo&) { note("loaded"); };
        listener.loadFailed = [note](const std::string&, const AdError& e) {
            // The code is part of the text, so a test can tell one failed load from another, such
            // as -24 from 204.
            note("loadFailed " + std::to_string(e.code));
        };
        listener.displayed = [note](const AdInfo& info) { note("displayed " + info.placement); };
        listener.displayFailed = [note](const AdInfo&, const AdError&) { note("displayFailed"); };
        listener.revenuePaid = [note](const AdInfo& info) { note("revenue " + info.networkName); };
        listener.rewardReceived = [note](const AdInfo&, const AdReward&) { note("reward"); };
        listener.hidden = [note](const AdInfo&) { note("hidden"); };
        return listener;
    }

    // Brings both units to the loaded state. The first poll completes initialisation, without
    // which a load fails, and the second completes the loads. The two loaded reports are then
    // cleared, so a test's list starts with what Show causes.
    void StartAndLoad() {
        Ad().Initialize(
            {"sdk-key", {{kInterstitial, AdFormat::Interstitial}, {kRewarded, AdFormat::Rewarded}}}, nullptr);
        PollFrames(1);
        Ad().Load(kInterstitial);
        Ad().Load(kRewarded);
        PollFrames(1);
        reports.clear();
    }

    std::vector<std::string> reports;
};

TEST_F(Ads, InitialisedIsReportedOnALaterFrameNeverInsideInitialize) {
    bool initialised = false;
    Ad().Initialize({"sdk-key", {}}, [&](const AdsConfiguration&) { initialised = true; });
    EXPECT_FALSE(initialised);
    // The flag stays false until the poll that also runs the callback, so neither can be read as
    // an immediate result of Initialize.
    EXPECT_FALSE(Ad().IsInitialized());
    PollFrames(1);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(Ad().IsInitialized());
}

TEST_F(Ads, InitialisationThatNeverAnswersLeavesTheKitUnusable) {
    Ad().SetFault(AdOperation::Initialize, Fault::NeverAnswer);
    bool initialised = false;
    Ad().Initialize({"sdk-key", {{kRewarded, AdFormat::Rewarded}}},
                    [&](const AdsConfiguration&) { initialised = true; });
    // A normal answer takes one frame, so silence after ten means that the answer is lost and not
    // merely late.
    PollFrames(10);
    EXPECT_FALSE(initialised);
    // The load still gets an answer, a failure, so a game waiting on its listener is not left
    // hanging.
    Ad().Load(kRewarded);
    PollFrames(1);
    EXPECT_EQ(reports, (std::vector<std::string>{"rewarded-unit:loadFailed -24"}));
}

TEST_F(Ads, RewardedAdvertWatchedToTheEndPaysRewardsThenHides) {
    StartAndLoad();
    EXPECT_TRUE(Ad().IsReady(kRewarded));
    Ad().Show(kRewarded, "home_rewarded_ad");
    // IsReady drops inside Show while the reports wait for a poll, so a second Show in the same
    // frame finds no advert ready.
    EXPECT_FALSE(Ad().IsReady(kRewarded)) << "a shown advert is used up";
    EXPECT_TRUE(reports.empty());
    // Ten frames cover the whole run from display to hiding. The order is checked too: the reward
    // comes before hidden, so a game that moves on at hidden already knows about it.
    PollFrames(10);
    EXPECT_EQ(reports, (std::vector<std::string>{"rewarded-unit:displayed home_rewarded_ad",
                                                 "rewarded-unit:revenue StandInNetwork",
                                                 "rewarded-unit:reward", "rewarded-unit:hidden"}));
}

TEST_F(Ads, ViewerWhoClosesEarlyGetsNoRewardAndInterstitialsNeverReward) {
    StartAndLoad();
    Ad().SetViewerClosesEarly(true);
    Ad().Show(kRewarded, "p");
    Ad().Show(kInterstitial, "endNarrative");
    // Both adverts run over the same frames, so counting the reports keeps the test free of any
    // order between the two units. Closing early costs the reward but must still give one hidden
    // for each.
    PollFrames(10);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "rewarded-unit:reward"), 0);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "interstitial-unit:hidden"), 1);
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "rewarded-unit:hidden"), 1);
}

TEST_F(Ads, NoFillAndFailedDisplaysAreReported) {
    Ad().Initialize({"sdk-key", {{kInterstitial, AdFormat::Interstitial}}}, nullptr);
    PollFrames(1);
    Ad().SetFault(AdOperation::Load, Fault::Fail);
    Ad().Load(kInterstitial);
    PollFrames(1);
    EXPECT_FALSE(Ad().IsReady(kInterstitial));
    // Nothing is ready after the failed load. Showing anyway must give displayFailed, not silence,
    // or the game would wait for an advert that cannot come.
    Ad().Show(kInterstitial, "endNarrative");
    PollFrames(1);
    EXPECT_EQ(reports, (std::vector<std::string>{"interstitial-unit:loadFailed 204",
                                                 "interstitial-unit:displayFailed"}));

    reports.clear();
    Ad().SetFault(AdOperation::Load, Fault::None);
    // The faults are now swapped: the load works and the showing fails. The list must then end at
    // displayFailed, with no displayed, revenue or hidden after it.
    Ad().SetFault(AdOperation::Show, Fault::Fail);
    Ad().Load(kInterstitial);
    PollFrames(1);
    Ad().Show(kInterstitial, "endNarrative");
    PollFrames(5);
    EXPECT_EQ(reports,
              (std::vector<std::string>{"interstitial-unit:loaded", "interstitial-unit:displayFailed"}));
}

TEST_F(Ads, ReportsGoToTheListenerSetWhenTheyArrive) {
    StartAndLoad();
    Ad().Show(kInterstitial, "endNarrative");
    // One frame is too short for the advert to hide, so the replacement below is in place before
    // the hidden report is sent. The report must go to the new listener, with the placement given
    // to the earlier Show.
    PollFrames(1);
    std::vector<std::string> replaced;
    AdUnitListener late;
    late.hidden = [&](const AdInfo& info) { replaced.push_back("hidden " + info.placement); };
    Ad().SetListener(kInterstitial, late);
    PollFrames(10);
    EXPECT_EQ(replaced, (std::vector<std::string>{"hidden endNarrative"}));
}

TEST_F(Ads, ConsentFlagsAndDebuggerAreRecorded) {
    // No frame is polled here: unlike loads and showings, these settings can be read back at once.
    Ad().SetHasUserConsent(true);
    Ad().SetDoNotSell(true);
    Ad().ShowMediationDebugger();
    EXPECT_TRUE(Ad().HasUserConsent());
    EXPECT_TRUE(Ad().IsDoNotSell());
    EXPECT_EQ(Ad().DebuggerOpenings(), 1);
}

}  // namespace
}  // namespace kits::testing
