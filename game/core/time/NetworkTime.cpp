/*
 * Derives the game's time from a replaceable device clock minus a stored offset, and formats dates
 * and countdowns from it. Readings pass from DeviceMS through NowMS, which applies the offset, to
 * NowTS and the functions built on them. The offset and the clock are shared static state:
 * SyncServerMS sets the offset, Reset clears it, and SetDeviceClock changes the clock for all
 * callers.
 */
#include "game/core/time/NetworkTime.h"

#include <charconv>
#include <cstdio>
#include <ctime>

#include "engine/core/TestReset.h"
#include "game/core/hub/App.h"
#include "game/core/time/ServerTime.h"

namespace {

std::int64_t SystemMS() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

NetworkTime::DeviceClock& DeviceClockSlot() {
    static NetworkTime::DeviceClock clock = SystemMS;
    return clock;
}

// Reset leaves the clock alone, so a fake one has to be taken out separately.
engine::TestReset reset{[] {
    NetworkTime::Reset();
    DeviceClockSlot() = SystemMS;
}};

// "{0:00}": at least two digits, the sign in front.
std::string TwoDigits(std::int64_t value) {
    char text[24];
    // The width of %02 would count the minus sign, giving "-5"; formatting the magnitude behind a
    // literal minus gives "-05".
    std::snprintf(text, sizeof text, value < 0 ? "-%02lld" : "%02lld",
                  static_cast<long long>(value < 0 ? -value : value));
    return text;
}

std::string CountdownText(std::int64_t ms, bool includeHours, bool shortStringToDay) {
    const std::int64_t days = ms / 86'400'000;
    const std::int64_t minutes = ms / 60'000 % 60;
    const std::int64_t seconds = ms / 1000 % 60;
    // Total hours do not wrap at 24, unlike minutes and seconds at 60. For 90,061,000 ms there is
    // 1 day, 25 hours, 1 minute and 1 second: "25:01:01" with includeHours, "26 H." without it, or
    // "+1 " and the word for day in the short form.
    const auto totalHours = static_cast<std::int64_t>(static_cast<double>(ms) / 3'600'000.0);
    if (shortStringToDay && days > 0) {
        std::string text = "+";  // appended piece by piece: g++ 12 warns falsely on "+" + string
        text.append(std::to_string(days)).append(" ").append(App::T(days == 1 ? "daySingular" : "dayPlural"));
        return text;
    }
    if (includeHours) return TwoDigits(totalHours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(seconds);
    if (totalHours < 1) return TwoDigits(minutes) + ":" + TwoDigits(seconds);
    return std::to_string(totalHours + 1) + " H.";
}

}  // namespace

void NetworkTime::Reset() {
    serverMS = 0;
    deltaMS = 0;
    isSync = false;
}

void NetworkTime::SyncServerMS(std::string_view serverMilliseconds) {
    std::int64_t value = 0;
    const char* end = serverMilliseconds.data() + serverMilliseconds.size();
    const auto [stop, error] = std::from_chars(serverMilliseconds.data(), end, value);
    // The whole text must be a number, with no blanks or plus sign; otherwise the previous
    // synchronisation stays as it was.
    if (serverMilliseconds.empty() || error != std::errc() || stop != end) return;
    serverMS = value;
    // With the device at 10,000 and the server at 9,400 the offset is 600. When the device reads
    // 15,000, NowMS gives 14,400 and getElapsedMS gives 5,000.
    deltaMS = DeviceMS() - value;
    isSync = true;
}

std::int64_t NetworkTime::NowMS() {
    return DeviceMS() - deltaMS;
}

std::int64_t NetworkTime::NowTS() {
    return NowMS() / 1000;
}

NetworkTime::Date NetworkTime::NowDateTime() {
    return TimestampToDateTime(NowTS());
}

std::int64_t NetworkTime::LocalTimeMS(Date date) {
    return date.time_since_epoch().count();
}

std::int64_t NetworkTime::getElapsedMS() {
    return NowMS() - serverMS;
}

NetworkTime::Date NetworkTime::TimestampToDateTime(std::int64_t ts) {
    return Epoch + std::chrono::seconds(ts);
}

std::string NetworkTime::TimestampToString(std::int64_t ts, bool local) {
    const auto time = static_cast<std::time_t>(ts);
    std::tm parts{};
    // The conversion returns null when the year does not fit in std::tm; the text is then empty.
    if (!(local ? localtime_r(&time, &parts) : gmtime_r(&time, &parts))) return {};
    char text[32];
    std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &parts);
    return text;
}

std::int64_t NetworkTime::SecondsTo(std::int64_t futureTimeInSeconds, std::string* text, bool includeHours,
                                    bool shortStringToDay, bool serverTime) {
    const std::int64_t now = serverTime ? ServerTime::NowMS() : NowMS();
    const std::int64_t ms = futureTimeInSeconds * 1000 - now;
    if (text) *text = CountdownText(ms, includeHours, shortStringToDay);
    // The cut toward zero means that 1,500 ms left gives 1, and both 500 ms left and 500 ms past
    // give 0.
    return ms / 1000;
}

std::int64_t NetworkTime::SecondsTo(std::int64_t futureTimeInSeconds) {
    return (futureTimeInSeconds * 1000 - NowMS()) / 1000;
}

std::int64_t NetworkTime::SecondsElapsed(double pastTimeInSeconds) {
    return NowTS() - static_cast<std::int64_t>(pastTimeInSeconds);
}

void NetworkTime::SetDeviceClock(DeviceClock clock) {
    // An empty function brings back the system clock, since calling an empty std::function throws.
    DeviceClockSlot() = clock ? std::move(clock) : DeviceClock(SystemMS);
}

std::int64_t NetworkTime::DeviceMS() {
    return DeviceClockSlot()();
}
