#pragma once
// The clock nearly everything in the game reads: the device's UTC clock as Unix epoch
// seconds and milliseconds, with the countdown texts of timers, windows and daily resets.
// It can carry an offset to a server's clock (SyncServerMS), but nothing in the game
// sets one, so it reads the device clock. Divisions by 1000 truncate toward zero.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class NetworkTime {
public:
    using Date = std::chrono::sys_time<std::chrono::milliseconds>;  // a UTC date
    static constexpr Date Epoch{};

    static inline std::int64_t serverMS = 0;  // server ms at the last synchronisation; 0 = none
    static inline std::int64_t deltaMS = 0;   // device minus server ms at that moment
    static inline bool isSync = false;

    static void Reset();  // at start-up: no synchronisation
    // The server's ms as decimal text; an empty or unreadable text changes nothing.
    static void SyncServerMS(std::string_view serverMilliseconds);

    static std::int64_t NowMS();  // device UTC ms minus deltaMS
    static std::int64_t NowTS();  // NowMS() / 1000
    static Date NowDateTime();
    static std::int64_t LocalTimeMS(Date date);  // ms from the epoch to the date
    static std::int64_t getElapsedMS();          // NowMS() - serverMS
    static Date TimestampToDateTime(std::int64_t ts);
    // "yyyy/MM/dd HH:mm:ss" in UTC, or in the device's time zone when local.
    static std::string TimestampToString(std::int64_t ts, bool local);

    // Seconds left until a time; with `text`, also its countdown text: "+1 day" style
    // when shortStringToDay and a day or more is left, "HH:MM:SS" with includeHours,
    // "MM:SS" under an hour, else the hours rounded up and " H.". A time in the past
    // counts down in negative parts ("00:-30"). serverTime counts from ServerTime.
    static std::int64_t SecondsTo(std::int64_t futureTimeInSeconds, std::string* text, bool includeHours,
                                  bool shortStringToDay, bool serverTime);
    static std::int64_t SecondsTo(std::int64_t futureTimeInSeconds);
    // Seconds since a past time; a fraction is cut off first.
    static std::int64_t SecondsElapsed(double pastTimeInSeconds);

    // The device's UTC clock in ms. Tests put a fake in place; the test reset restores it.
    using DeviceClock = std::function<std::int64_t()>;
    static void SetDeviceClock(DeviceClock clock);
    static std::int64_t DeviceMS();
};
