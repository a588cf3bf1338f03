/*
 * Gives access to the one time state kept in the engine state. Nothing here advances it; the
 * setters replace or ignore unusable values before storing.
 */
#include "engine/time/Time.h"

#include "engine/internal/EngineState.h"

namespace engine {
namespace {

detail::TimeState& T() {
    return detail::State().time;
}

}  // namespace

float Time::DeltaTime() {
    return T().inFixedStep ? T().fixedDelta : T().delta;
}
float Time::UnscaledDeltaTime() {
    // Within a fixed step both deltas are the same value, so the time scale does not show.
    return T().inFixedStep ? T().fixedDelta : T().unscaledDelta;
}
double Time::TotalTime() {
    return T().total;
}
double Time::UnscaledTime() {
    return T().unscaledTotal;
}
double Time::RealtimeSinceStartup() {
    return detail::State().clock->Now() - T().clockOrigin;
}
double Time::TimeSinceLevelLoad() {
    return T().total - T().sceneLoadTotal;
}
int Time::FrameCount() {
    return T().frameCount;
}
float Time::TimeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = scale > 0 ? scale : 0;
}
float Time::FixedDeltaTime() {
    return T().fixedDelta;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and NaN leave the previous step in place.
    if (seconds > 0) T().fixedDelta = seconds;
}
int Time::TargetFrameRate() {
    return T().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond) {
    T().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1;
}
double Time::FrameInterval() {
    // The unset value -1 falls back to the default, so the interval is 1/60 s and the divisor
    // stays positive.
    const int rate = T().targetFrameRate > 0 ? T().targetFrameRate : DefaultFrameRate;
    return 1.0 / rate;
}

}  // namespace engine
