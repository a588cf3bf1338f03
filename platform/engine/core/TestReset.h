#pragma once
// The test-only reset of process-wide state. Code that keeps static fields or static
// events registers how to put them back, next to the state itself:
//   static engine::TestReset resetHub{[] { App::book = "marivane_1"; App::activeRunner = nullptr; }};
// The test fixture runs every registered reset before and after each test, so that
// tests never see each other's state. The game itself never calls RunAll.
#include <functional>

namespace engine {

class TestReset {
public:
    explicit TestReset(std::function<void()> reset);
    static void RunAll();  // in registration order
};

}  // namespace engine
