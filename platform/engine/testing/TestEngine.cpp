/*
 * Runs a whole engine for a test on a fake clock. The constructor and Restart both go through
 * Begin, and a step moves the clock first and then runs one engine frame. The temporary folder
 * stays through a Restart and goes with the driver.
 */
#include "engine/testing/TestEngine.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/Engine.h"
#include "engine/core/TestReset.h"
#include "engine/files/Folders.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/templates/Template.h"
#include "engine/time/Time.h"

namespace engine::testing {
namespace {

std::filesystem::path MakeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "marivane-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the real path.
    if (!mkdtemp(pattern.data())) log::Error("cannot create a temporary folder for the test engine");
    return pattern;
}

}  // namespace

TestEngine::TestEngine(const std::filesystem::path& resourceRoot)
    : resourceRoot_(resourceRoot), folder_(MakeTemporaryFolder()) {
    Begin();
}

void TestEngine::Begin() {
    TestReset::RunAll();
    folders::Configure({folder_ / "data", folder_ / "cache", folder_ / "cloud"});
    auto clock = std::make_unique<FakeClock>();
    // Taken before the move, which empties the unique_ptr. Restart replaces it, so a Clock()
    // reference must not be kept across one.
    clock_ = clock.get();
    Engine::Start(std::move(clock));
    if (!resourceRoot_.empty()) Resources::SetRoot(resourceRoot_);
}

void TestEngine::Restart() {
    Engine::Shutdown();
    Begin();
}

TestEngine::~TestEngine() {
    Engine::Shutdown();
    TestReset::RunAll();
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void TestEngine::StepFrame() {
    StepFrame(Time::FrameInterval());
}

void TestEngine::StepFrame(double seconds) {
    clock_->Advance(seconds);
    Engine::Frame();
}

void TestEngine::StepFrames(int count) {
    for (int i = 0; i < count; ++i) StepFrame();
}

void TestEngine::StepSeconds(double seconds) {
    const double interval = Time::FrameInterval();
    // With an interval of 0.1, 0.25 seconds gives ceil(2.5) = 3 frames of 0.1, 0.1 and 0.05. The
    // 1e-9 keeps rounding noise in an exact multiple from adding a frame.
    const int frames = static_cast<int>(std::ceil(seconds / interval - 1e-9));
    for (int i = 0; i < frames; ++i) StepFrame(std::min(interval, seconds - i * interval));
}

bool TestEngine::LoadScene(std::string_view name) {
    if (!SceneManager::LoadScene(name)) return false;
    StepFrame();
    return true;
}

GameObject* TestEngine::Instantiate(std::string_view templatePath, GameObject* parent) {
    const auto source = Resources::Load<Template>(templatePath);
    // The engine:: is needed because this member hides the free function of the same name.
    return source ? engine::Instantiate(*source, parent) : nullptr;
}

}  // namespace engine::testing
