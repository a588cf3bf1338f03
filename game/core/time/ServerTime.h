#pragma once
// ServerTime: the makers' clock, fetched from the time service (a GET of "/mm" that
// answers {"time": "<Unix ms as text>"}). A fetch counts as fresh for TIME_VALID seconds
// from its start, failed or not; asking after that while online starts the next one, and
// so does a return from the background TIME_RETURN_BG seconds after the last. Its "now" is
// the time received at the last fetch: it does not advance between fetches, on purpose.
//
// It also keeps a reference to catch a device clock set back or moved while the game
// runs: taken at the first fetch where the device clock agrees with the server within
// 300 s, then each check compares the device clock's offset against the real time elapsed
// since start-up (30 s or more fails). Debug builds always pass the check.
//
// The first component created registers itself as `instance` and fetches once it starts;
// it lives on the core object, so it stays registered across scenes. An answer outside
// the years a clock can plausibly read (negative, before 2020, after 2100) counts as
// unreadable. Destroying it clears the registration, OnFetch's subscribers and the clock
// reference.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"

class ServerTime : public engine::Component {
public:
    static constexpr double TIMEOUT = 10;             // seconds of the web request
    static constexpr std::int64_t TIME_VALID = 1200;  // seconds a fetched time stays fresh
    static constexpr std::int64_t FETCH_RETURN_BG = 50;

    std::int64_t lastFetch = 0;  // NetworkTime::NowTS when the last fetch started (and succeeded)
    bool fetching = false;
    std::int64_t serverTime = 0;  // seconds, from the last successful fetch; 0 = none
    std::int64_t serverTimeMS = 0;

    static inline engine::Ref<ServerTime> instance;
    static inline engine::Event<> OnFetch;      // after every fetch attempt, failed ones too
    static inline std::int64_t _localTime = 0;  // device seconds at the last clock check; 0 = no reference
    static inline std::int64_t _deviationReference = 0;

    // A fetched time exists and is fresh; when it is stale and the device is online, a
    // fetch starts and the answer is false.
    static bool IsValid();
    bool IsExpired() const;
    bool FetchAfterReturnBG() const;
    // The last fetched server time in ms, else the device clock; may start a fetch.
    static std::int64_t NowMS();

    static void InitializeLocalTime();
    static std::int64_t SubtractTimes();  // device seconds minus whole real seconds since start-up
    static bool IsValidLocalTime();       // debug builds: true; else LocalClockAgrees()
    static bool LocalClockAgrees();       // the check itself

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Routine FetchServerTime();
    void StartFetch();
    void TakeAnswer(const std::string& body);

    bool registered = false;  // this is `instance`
};
