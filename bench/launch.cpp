// A returning player's launch, from the launch scene to the home scene, on the fake clock
// with the stand-in kits and the build's own content storage (packages cached by a first,
// untimed launch). The fixed waits of the flow are game time, reported beside the CPU time:
// 0.01 s before the terms check, 1 s after the wrappers, 0.1 s before routing and 0.25 s
// behind the white panel.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/TestEngine.h"
#include "engine/time/Time.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "kits/Kits.h"

namespace {

constexpr double kFixedWaits = 0.01 + 1.0 + 0.1 + 0.25;

void ResetKits(engine::testing::TestEngine& engine) {
    kits::ResetCurrentForTests({engine.Folder() / "cloud", engine.Folder() / "data" / "kits",
                                [] { return std::int64_t{1'700'000'000}; }});
}

// Frames until the scene is active; false after ten minutes of game time.
bool RunUntilScene(engine::testing::TestEngine& engine, const char* scene, int& frames) {
    frames = 0;
    while (engine::SceneManager::ActiveSceneName() != scene) {
        if (++frames > 36000) return false;
        engine.StepFrame();
    }
    return true;
}

void ReturningPlayerLaunch(benchmark::State& state) {
    engine::testing::TestEngine engine(MARIVANE_RESOURCE_ROOT);
    ResetKits(engine);
    engine::prefs::Shared().SetInt("TC_ACCEPTED", 1);
    int frames = 0;
    engine.LoadScene("1_Launch");
    if (!RunUntilScene(engine, "MV_Narrative", frames)) {
        state.SkipWithError("the first launch did not reach the episode");
        return;
    }
    App::Game()->PlayerNameSet("marivane_1", "Robin");
    App::Game()->Save(true);

    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.Restart();
        ResetKits(engine);
        state.ResumeTiming();
        engine.LoadScene("1_Launch");
        if (!RunUntilScene(engine, "2_MyLibrary", frames)) {
            state.SkipWithError("the launch did not reach the home scene");
            return;
        }
        gameSeconds = engine::Time::TotalTime();
    }
    state.counters["frames"] = frames;
    state.counters["gameSeconds"] = gameSeconds;
    state.counters["fixedWaitSeconds"] = kFixedWaits;
}
BENCHMARK(ReturningPlayerLaunch)->Unit(benchmark::kMillisecond);

}  // namespace
