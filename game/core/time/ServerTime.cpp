#include "game/core/time/ServerTime.h"

#include <cmath>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/core/TestReset.h"
#include "engine/files/JsonText.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "engine/web/WebRequest.h"
#include "game/core/hub/App.h"
#include "game/core/save/SaveValues.h"
#include "game/core/settings/Settings.h"
#include "game/core/time/NetworkTime.h"

static const engine::ComponentRegistration<ServerTime> registration("ServerTime");
static engine::TestReset reset{[] {
    ServerTime::instance = nullptr;
    ServerTime::OnFetch.Clear();
    ServerTime::_localTime = 0;
    ServerTime::_deviationReference = 0;
}};

namespace {

constexpr std::int64_t ClockAgreement = 300;    // seconds between device and server for a reference
constexpr std::int64_t ClockDrift = 30;         // seconds of drift that fail the clock check
constexpr std::uint64_t AnswerBytes = 4 << 10;  // the answer is one short member
// The years a clock can plausibly read (2020 to 2100): a server answer outside is refused.
constexpr std::int64_t EarliestMS = 1'577'836'800'000;
constexpr std::int64_t LatestMS = 4'102'444'800'000;

// |a - b| as a floating-point number, cut to whole seconds, as the checks compare it.
std::int64_t WholeDistance(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(std::fabs(static_cast<double>(a) - static_cast<double>(b)));
}

// A random non-negative 31-bit number, so that no cache answers the request.
std::uint32_t CacheBuster() {
    static std::minstd_rand random(std::random_device{}());
    return static_cast<std::uint32_t>(random()) & 0x7FFFFFFF;
}

}  // namespace

void ServerTime::Awake() {
    if (instance) return;
    instance = this;
    registered = true;
}

void ServerTime::Start() {
    if (registered) IsValid();  // the first fetch, so the clock is ready before anything asks
}

void ServerTime::OnDestroy() {
    if (!registered) return;  // the Ref already reads none here
    instance = nullptr;
    OnFetch.Clear();
    _localTime = 0;
    _deviationReference = 0;
}

void ServerTime::OnApplicationPause(bool paused) {
    if (!paused && registered && FetchAfterReturnBG()) StartFetch();
}

bool ServerTime::IsExpired() const {
    return WholeDistance(NetworkTime::NowTS(), lastFetch) >= TIME_VALID;
}

bool ServerTime::FetchAfterReturnBG() const {
    return !fetching && App::hasInternet() &&
           WholeDistance(NetworkTime::NowTS(), lastFetch) >= FETCH_RETURN_BG;
}

bool ServerTime::IsValid() {
    ServerTime* self = instance.Get();
    if (!self) return false;
    if (!self->IsExpired()) return self->serverTime != 0;
    if (!self->fetching && App::hasInternet()) self->StartFetch();
    return false;
}

std::int64_t ServerTime::NowMS() {
    ServerTime* self = instance.Get();
    if (!self) return NetworkTime::NowMS();
    if (self->IsExpired() && !self->fetching && App::hasInternet()) self->StartFetch();
    return self->serverTimeMS != 0 ? self->serverTimeMS : NetworkTime::NowMS();
}

void ServerTime::StartFetch() {
    StartRoutine(FetchServerTime());
}

engine::Routine ServerTime::FetchServerTime() {
    fetching = true;
    lastFetch = NetworkTime::NowTS();
    const std::string address = Settings::Current().timeService + "/mm?r=" + std::to_string(CacheBuster());
    const auto request = engine::web::Shared().Get(address, {AnswerBytes, TIMEOUT});
    // The condition holds a plain pointer: g++ 12 destroys the captures of a temporary
    // inside co_await twice, which would drop a captured shared_ptr once too often.
    const engine::web::Request* pending = request.get();
    co_await engine::WaitUntil([pending] { return pending->IsDone(); });

    const engine::web::Response& answer = request->Result();
    if (answer.Succeeded() && !answer.body.empty()) TakeAnswer(answer.body);
    fetching = false;
    OnFetch.Raise();
}

void ServerTime::TakeAnswer(const std::string& body) {
    const auto parsed = engine::ParseJson<nlohmann::json>(body, engine::ContentDepth);
    if (!parsed || !parsed->is_object()) return;
    const nlohmann::json& document = *parsed;
    const auto time = document.find("time");
    if (time == document.end() || !time->is_string() || time->get_ref<const std::string&>().empty()) return;

    const std::string& text = time->get_ref<const std::string&>();
    const auto ms = savevalues::ParseInteger(text);
    const auto seconds =
        text.size() > 3 ? savevalues::ParseInteger(text.substr(0, text.size() - 3)) : std::nullopt;
    if (!ms || !seconds || *ms < EarliestMS || *ms > LatestMS) {
        serverTime = 0;
        serverTimeMS = 0;
        return;
    }
    serverTimeMS = *ms;
    serverTime = *seconds;
    lastFetch = NetworkTime::NowTS();
    InitializeLocalTime();
}

void ServerTime::InitializeLocalTime() {
    if (_localTime != 0) return;
    _localTime = NetworkTime::NowTS();
    const ServerTime* self = instance.Get();
    const std::int64_t server = self ? self->serverTime : 0;
    if (WholeDistance(server, _localTime) >= ClockAgreement) {
        _localTime = 0;  // the device clock disagrees; the next successful fetch tries again
        return;
    }
    _deviationReference = SubtractTimes();
}

std::int64_t ServerTime::SubtractTimes() {
    return _localTime - static_cast<std::int64_t>(engine::Time::RealtimeSinceStartup());
}

bool ServerTime::IsValidLocalTime() {
#ifdef MARIVANE_DEBUG_BUILD
    return true;
#else
    return LocalClockAgrees();
#endif
}

bool ServerTime::LocalClockAgrees() {
    if (_localTime == 0) return false;
    const std::int64_t now = NetworkTime::NowTS();
    if (now < _localTime) return false;  // set back since the last check
    _localTime = now;
    return WholeDistance(SubtractTimes(), _deviationReference) < ClockDrift;
}
