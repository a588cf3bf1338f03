#pragma once
// The engine's own usage analytics, as a stand-in that only records its state: nothing is
// collected or sent. Their automatic start is off; the game resumes them once the player
// has settled the terms, with user tracking limited when the player asked for it.
namespace engine::device {

struct UsageAnalyticsState {
    bool started = false;
    bool limitUserTracking = false;
    friend bool operator==(const UsageAnalyticsState&, const UsageAnalyticsState&) = default;
};

void SetUsageAnalyticsLimitUserTracking(bool limit);
void ResumeUsageAnalytics();
UsageAnalyticsState GetUsageAnalyticsState();

}  // namespace engine::device
