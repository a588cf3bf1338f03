#pragma once
// The test driver: a fresh engine per test on a fake clock, with fresh temporary
// persistent, cache and cloud folders, and every registered TestReset run before
// and after. Nothing here waits for real time.
//   engine::testing::TestEngine engine(MARIVANE_RESOURCE_ROOT);
//   engine.LoadScene("Placeholder");
//   engine.StepSeconds(0.5);
// engine/testing/EngineTest.h wraps it as a GoogleTest fixture.
#include <filesystem>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"

namespace engine::testing {

class TestEngine {
public:
    // An empty root keeps the current resource root.
    explicit TestEngine(const std::filesystem::path& resourceRoot = {});
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    FakeClock& Clock() { return *clock_; }
    const std::filesystem::path& Folder() const { return folder_; }  // holds data/, cache/, cloud/

    void StepFrame();                // one frame interval (Time::FrameInterval) later
    void StepFrame(double seconds);  // one frame, `seconds` later
    void StepFrames(int count);
    void StepSeconds(double seconds);  // frames of the frame interval covering `seconds`

    // Requests the scene and runs the frame at whose end it loads; false when unknown.
    bool LoadScene(std::string_view name);
    // The template copied in, or none when it does not exist.
    GameObject* Instantiate(std::string_view templatePath, GameObject* parent = nullptr);

private:
    FakeClock* clock_ = nullptr;  // owned by the engine
    std::filesystem::path folder_;
};

}  // namespace engine::testing
