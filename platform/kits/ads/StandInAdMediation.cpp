/*
 * Simulates adverts as a small state machine per unit, driven by delayed answers. A load sets
 * ready, Show trades ready for showing, and Play then posts itself once per step until the last
 * step clears showing. Reports look the listener up by unit id at the moment they are delivered,
 * and callbacks run after the unit's flags are updated.
 */
#include "kits/ads/StandInAdMediation.h"

#include "engine/log/Log.h"

namespace kits {

template <class Callback, class... Args>
void StandInAdMediation::Notify(const std::string& adUnitId, Callback AdUnitListener::*callback,
                                const Args&... args) {
    auto it = listeners.find(adUnitId);
    if (it == listeners.end()) return;
    auto call = it->second.*callback;  // a copy: the listener may be replaced from inside the call
    if (call) call(args...);
}

void StandInAdMediation::Initialize(const AdsConfig& config,
                                    std::function<void(const AdsConfiguration&)> done) {
    if (config.sdkKey.empty()) engine::log::Warning("kits: ad kit started without an account key");
    // Only the format is written, so a unit that is already known keeps its ready and showing
    // state.
    for (const auto& unit : config.units) units[unit.id].format = unit.format;
    Answer(AdOperation::Initialize, [this, done = std::move(done)](bool) {
        initialized = true;
        if (done) done(AdsConfiguration{"US"});
    });
}

void StandInAdMediation::SetListener(const std::string& adUnitId, AdUnitListener listener) {
    listeners[adUnitId] = std::move(listener);
}

void StandInAdMediation::Load(const std::string& adUnitId) {
    Answer(AdOperation::Load, [this, adUnitId](bool failed) {
        auto unit = units.find(adUnitId);
        // Judged when the answer arrives, not when Load is called. With equal latency, a Load
        // issued right after Initialize succeeds, because the earlier post is delivered first.
        if (!initialized || unit == units.end()) {
            Notify(adUnitId, &AdUnitListener::loadFailed, adUnitId, AdError{kNotReady, "Not initialised"});
        } else if (failed) {
            Notify(adUnitId, &AdUnitListener::loadFailed, adUnitId, AdError{kNoFill, "No Fill"});
        } else {
            // A load may finish while the unit's previous advert is showing; IsReady stays false
            // until that one is hidden.
            unit->second.ready = true;
            Notify(adUnitId, &AdUnitListener::loaded, InfoOf(adUnitId));
        }
    });
}

bool StandInAdMediation::IsReady(const std::string& adUnitId) const {
    auto unit = units.find(adUnitId);
    return initialized && unit != units.end() && unit->second.ready && !unit->second.showing;
}

void StandInAdMediation::Show(const std::string& adUnitId, const std::string& placement) {
    // This report goes through Later, so it arrives whatever fault is set for Show.
    if (!IsReady(adUnitId)) return ReportDisplayFailed(adUnitId, {kNotReady, "Ad not ready"});
    Unit& unit = units[adUnitId];
    // Changed at once rather than in the answer, so a second Show before the answer is refused.
    unit.ready = false;
    unit.showing = true;
    unit.placement = placement;
    Answer(AdOperation::Show, [this, adUnitId](bool failed) {
        if (!failed) return Play(adUnitId, PlayStep::Displayed);
        units[adUnitId].showing = false;
        Notify(adUnitId, &AdUnitListener::displayFailed, InfoOf(adUnitId), AdError{-1, "Failed to display"});
    });
}

void StandInAdMediation::Play(const std::string& adUnitId, PlayStep step) {
    const AdInfo info = InfoOf(adUnitId);
    switch (step) {
        case PlayStep::Displayed:
            Notify(adUnitId, &AdUnitListener::displayed, info);
            break;
        case PlayStep::RevenuePaid:
            Notify(adUnitId, &AdUnitListener::revenuePaid, info);
            break;
        // An interstitial, or a viewer who closes early, still spends this step. With latency 1,
        // displayed comes on poll 1 after Show, revenue on 2, the reward on 3 and hidden on 4.
        case PlayStep::Reward:
            if (info.format == AdFormat::Rewarded && !viewerClosesEarly) {
                Notify(adUnitId, &AdUnitListener::rewardReceived, info, AdReward{"reward", 1});
            }
            break;
        case PlayStep::Hidden:
            // Cleared before the report, so a listener can show an already loaded advert from
            // inside hidden.
            units[adUnitId].showing = false;
            Notify(adUnitId, &AdUnitListener::hidden, info);
            return;
    }
    // The next step is the enum value plus one, so PlayStep must stay in playing order with Hidden
    // last; Hidden returns above and never reaches this.
    Later(
        [this, adUnitId, next = static_cast<PlayStep>(static_cast<int>(step) + 1)] { Play(adUnitId, next); });
}

void StandInAdMediation::ReportDisplayFailed(const std::string& adUnitId, AdError error) {
    Later([this, adUnitId, error = std::move(error)] {
        Notify(adUnitId, &AdUnitListener::displayFailed, InfoOf(adUnitId), error);
    });
}

AdInfo StandInAdMediation::InfoOf(const std::string& adUnitId) const {
    auto unit = units.find(adUnitId);
    if (unit == units.end()) return {adUnitId, AdFormat::Interstitial, "", "", 0};
    return {adUnitId, unit->second.format, unit->second.placement, kNetworkName, kRevenue};
}

}  // namespace kits
