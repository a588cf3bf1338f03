#pragma once
// The test driver: a fresh engine per test on a fake clock, with fresh temporary
// persistent, cache and cloud folders, and every registered TestReset run before
// and after. Nothing here waits for real time.
//   engine::testing::TestEngine engine(MARIVANE_RESOURCE_ROOT);
//   engine.LoadScene("Placeholder");
//   engine.StepSeconds(0.5);
//   EXPECT_TRUE(engine.Tap("Canvas/Popup/Ok"));
// UI input goes the way the window's does: the driver posts pointer and key events and runs
// the frame that reads them, so taps go through the real hit test (a layer above blocks
// them, a layer whose camera is off lets them through). Paths are of active objects, from a
// root ("Canvas/Panel/Button"). engine/testing/EngineTest.h wraps it as a GoogleTest fixture.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/draw/Image.h"
#include "engine/draw/WindowEvents.h"
#include "engine/math/Vector.h"
#include "engine/time/Clock.h"

namespace engine::testing {

class TestEngine {
public:
    // An empty root keeps the current resource root.
    explicit TestEngine(const std::filesystem::path& resourceRoot = {});
    ~TestEngine();
    TestEngine(const TestEngine&) = delete;
    TestEngine& operator=(const TestEngine&) = delete;

    // A new run of the program on the same folders: the engine and every process-wide
    // state start afresh (a fresh fake clock too); what the run stored stays.
    void Restart();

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

    // Presses and releases the middle of the object's rectangle in the next frame, which it
    // runs. True when the element that took the tap is the object or lies inside it; false
    // when something else took it, nothing did, or there is no such active object.
    bool Tap(std::string_view path);
    void TapAt(Vector2 canvasPixel);
    // Presses the middle of the object, moves by `by` canvas pixels (y down) over `frames`
    // frames and releases in the frame after; false when there is no such active object.
    bool Drag(std::string_view path, Vector2 by, int frames = 5);
    void PressBack();                      // the back key goes down and up in the next frame, which it runs
    void TypeText(std::string_view text);  // typed into the focused text input in the next frame
    void PressKey(draw::Key key);          // Backspace or Enter, likewise

    // The text the object's Label shows: tags left out, as far as it is typed; none when
    // there is no such active object or it has no Label.
    std::optional<std::string> LabelText(std::string_view path) const;

    void SetScreenSize(int width, int height);
    void SetSafeArea(float x, float y, float width, float height);  // device pixels, y from the bottom

    // The last frame drawn, as a PNG or JPEG file, or as pixels.
    bool Screenshot(const std::filesystem::path& file) const;
    draw::Image Snapshot() const;

private:
    void Begin();

    FakeClock* clock_ = nullptr;  // owned by the engine
    std::filesystem::path resourceRoot_;
    std::filesystem::path folder_;
};

}  // namespace engine::testing
