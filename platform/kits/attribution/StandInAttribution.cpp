/*
 * Turns attribution calls into lines appended to one log file. Events wait in memory until Start,
 * which writes its own line first and then the held events in sending order. The ad-revenue module
 * has its own switch, independent of Start. Answers to the game go through the dispatcher, never
 * straight from the call.
 */
#include "kits/attribution/StandInAttribution.h"

#include "engine/log/Log.h"
#include "kits/internal/JsonFiles.h"

namespace kits {

StandInAttribution::StandInAttribution(Dispatcher& dispatcher, std::filesystem::path logFile, Clock clock)
    : dispatcher(dispatcher), logFile(std::move(logFile)), clock(std::move(clock)) {}

void StandInAttribution::Start(const AttributionStart& start) {
    // The whole second call is dropped, including its conversion data receiver.
    if (started) {
        engine::log::Debug("kits: attribution already started");
        return;
    }
    if (start.devKey.empty()) engine::log::Warning("kits: attribution started without a developer key");
    started = true;
    detail::AppendJsonLine(logFile, {{"type", "start"},
                                     {"time", clock()},
                                     {"customerUserId", start.customerUserId},
                                     {"collectAdvertisingId", start.collectAdvertisingId},
                                     {"debug", start.debug},
                                     {"conversionData", static_cast<bool>(start.conversionDataReceiver)}});
    // Record reads the clock now, so a held event carries the start time: sent at 100 and started
    // at 105, it is logged with 105.
    for (const auto& event : held) Record(event.name, event.values);
    held.clear();
    if (start.conversionDataReceiver) {
        // The receiver is copied into the delivery because start is only a reference to the
        // caller's object, which may be gone by the next poll.
        dispatcher.Post(1, [receiver = start.conversionDataReceiver] {
            receiver({{"af_status", "Organic"}});
        });
    }
}

void StandInAttribution::SendEvent(std::string_view name, const AttributionValues& values) {
    if (!started) {
        held.push_back({std::string(name), values});
        return;
    }
    Record(name, values);
}

void StandInAttribution::SetDeepLinkHandler(std::function<void(const std::string& link)> handler) {
    deepLinkHandler = std::move(handler);
}

void StandInAttribution::OpenDeepLink(std::string link) {
    dispatcher.Post(1, [this, link = std::move(link)] {
        // The handler is looked up on delivery, so one set after OpenDeepLink but before the next
        // poll still gets the link. With no handler by then, the link is lost.
        if (deepLinkHandler) deepLinkHandler(link);
    });
}

void StandInAttribution::StartAdRevenue(bool debug) {
    // Calling this again is not filtered out: each call appends another start line.
    adRevenueStarted = true;
    detail::AppendJsonLine(logFile, {{"type", "adRevenueStart"}, {"time", clock()}, {"debug", debug}});
}

void StandInAttribution::LogAdRevenue(const AdRevenue& revenue) {
    // Unlike events, early revenue is not held for later.
    if (!adRevenueStarted) {
        engine::log::Debug("kits: ad revenue before the ad-revenue module started; dropped");
        return;
    }
    detail::AppendJsonLine(logFile, {{"type", "adRevenue"},
                                     {"time", clock()},
                                     {"monetizationNetwork", revenue.monetizationNetwork},
                                     {"mediationNetwork", revenue.mediationNetwork},
                                     {"revenue", revenue.revenue},
                                     {"currency", revenue.currency},
                                     {"additionalValues", revenue.additionalValues}});
}

void StandInAttribution::Record(std::string_view name, const AttributionValues& values) {
    detail::AppendJsonLine(logFile,
                           {{"type", "event"}, {"time", clock()}, {"name", name}, {"values", values}});
}

}  // namespace kits
