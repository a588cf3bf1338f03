#pragma once
// Time as the game sees it, read during a frame. Scaled values follow the global
// time scale (0 stops them, 4 runs them four times faster); unscaled ones follow
// the clock. A frame's delta is capped at MaximumDeltaTime so that a stall does
// not turn into a burst of fixed steps. Inside FixedUpdate, DeltaTime() is the
// fixed step.
namespace engine {

class Time {
public:
    static constexpr float MaximumDeltaTime = 1.0f / 3.0f;
    static constexpr int DefaultFrameRate = 60;  // when no target frame rate is set

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TotalTime();             // scaled seconds since the engine started
    static double UnscaledTime();          // unscaled seconds since the engine started (sum of capped deltas)
    static double RealtimeSinceStartup();  // the clock now, uncapped, also between frames
    static double TimeSinceLevelLoad();    // scaled seconds since the current scene was loaded
    static int FrameCount();               // frames begun since the engine started

    static float TimeScale();
    static void SetTimeScale(float scale);  // negative values count as 0

    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    static int TargetFrameRate();  // -1 = not set
    static void SetTargetFrameRate(int framesPerSecond);
    static double FrameInterval();  // 1 / target frame rate (DefaultFrameRate when not set)
};

}  // namespace engine
