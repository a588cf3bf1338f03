/*
 * Checks when input becomes visible to components and in what order a frame collects it. One test
 * presses the back key through the engine and lets two components note what they read; the other
 * calls BeginInputFrame directly and reads Input's state. The notes go into one static list shared
 * by all readers, which the fixture empties before each test.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/testing/EngineTest.h"
#include "engine/time/Time.h"

using engine::Input;
using testing::ElementsAre;

namespace {

// Notes, frame by frame, whether the back key went down, as read in Update and LateUpdate.
class BackReader : public engine::Component {
public:
    static std::vector<std::string>& Seen() {
        static std::vector<std::string> seen;
        return seen;
    }

protected:
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }

private:
    void Note(const char* hook) {
        if (Input::BackKeyDown())
            Seen().push_back(Name() + "." + hook + "@" + std::to_string(engine::Time::FrameCount()));
    }
};

class InputTest : public engine::testing::EngineTest {
protected:
    InputTest() { BackReader::Seen().clear(); }
};

TEST_F(InputTest, TheBackKeyIsSeenByEveryReaderInTheFrameItWentDownOnly) {
    engine::GameObject::Create("First")->AddComponent<BackReader>();
    engine::GameObject::Create("Second")->AddComponent<BackReader>();
    engine.StepFrame();
    // PressBack comes between frames, so the press belongs to the next frame stepped, one past the
    // current count.
    const int pressedIn = engine::Time::FrameCount() + 1;
    engine.PressBack();
    engine.StepFrames(2);
    const std::string at = "@" + std::to_string(pressedIn);
    // Reading does not use the press up, so both components see it in both hooks. Two frames were
    // stepped, and the second adds no note.
    EXPECT_THAT(BackReader::Seen(), ElementsAre("First.Update" + at, "Second.Update" + at,
                                                "First.LateUpdate" + at, "Second.LateUpdate" + at));
}

TEST_F(InputTest, AFramesInputIsTheWindowsEventsThenThePostedOnesInOrder) {
    const auto pointer = [](engine::draw::WindowEventKind kind, float x, float y) {
        engine::draw::WindowEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        return e;
    };
    const auto down = pointer(engine::draw::WindowEventKind::PointerDown, 10, 20);
    const auto up = pointer(engine::draw::WindowEventKind::PointerUp, 30, 40);
    // Posted before the frame begins, yet it must come after the window's event: the up at 30, 40
    // then decides both the position and the held state.
    Input::Post(up);
    engine::detail::BeginInputFrame({down});
    ASSERT_EQ(Input::FrameEvents().size(), 2u);
    EXPECT_EQ(Input::FrameEvents()[0].kind, engine::draw::WindowEventKind::PointerDown);
    EXPECT_TRUE(Input::PointerDown());
    EXPECT_TRUE(Input::PointerUp());
    EXPECT_FALSE(Input::PointerHeld()) << "released last";
    EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{30, 40}));

    engine::detail::BeginInputFrame({});
    EXPECT_TRUE(Input::FrameEvents().empty());
    EXPECT_FALSE(Input::PointerDown());
    EXPECT_EQ(Input::PointerPosition(), (engine::Vector2{30, 40})) << "the last position stays";
}

}  // namespace
