// One frame of a world of 5,000 objects, half of them with an Update.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace {

// Builds 50 groups of 100 objects whose components either count updates or do nothing, then times
// Engine::Frame with the fake clock moved on by one frame interval before each call.
struct Ticking : engine::Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

struct Idle : engine::Component {};

void FrameOf5000Objects(benchmark::State& state) {
    auto clock = std::make_unique<engine::FakeClock>();
    // The reference is taken before the engine takes ownership, as the loop still has to move the
    // clock.
    engine::FakeClock& fake = *clock;
    engine::Engine::Start(std::move(clock));
    int made = 0;
    for (int group = 0; group < 50; ++group) {
        engine::GameObject* parent = engine::GameObject::Create("Group");
        parent->AddComponent<Idle>();
        ++made;
        // The count includes the groups, so each group's children start on an odd number: 49 of
        // the 99 tick and 50 are idle.
        for (int i = 0; i < 99; ++i, ++made) {
            engine::GameObject* child = engine::GameObject::Create("Item", parent);
            if (made % 2 == 0) {
                child->AddComponent<Ticking>();
            } else {
                child->AddComponent<Idle>();
            }
        }
    }
    for (auto _ : state) {
        fake.Advance(engine::Time::FrameInterval());
        engine::Engine::Frame();
    }
    state.counters["objects"] = made;
    engine::Engine::Shutdown();
}
BENCHMARK(FrameOf5000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
