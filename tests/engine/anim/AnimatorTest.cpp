/*
 * Runs the Animator's state machine through stepped frames and checks which state it is in, what
 * pose that state writes and when its parameters reset. Show instantiates the overlay template,
 * collects its Animator and Veil and activates it, which starts the default state. Tests then set
 * parameters or call Play, step the engine and read CurrentState. Enabling starts the machine over
 * with default parameters, so values set before it are lost, while the speed stays. The last test
 * needs no running object: it feeds controller texts to the parser and expects each faulty one to
 * be refused with an error.
 */
#include <gmock/gmock.h>

#include <string>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"

using engine::Animator;
using engine::AnimatorController;
using engine::GameObject;

namespace enginetest {
namespace {

constexpr float kFrame = 1.0f / 60;

class AnimatorTest : public AnimFixture {
protected:
    // Activation comes last, because the template's object arrives inactive and the machine starts
    // on becoming active. A failed ASSERT leaves Show but not the calling test, which would then
    // work with null pointers.
    void Show() {
        overlay = engine.Instantiate("Anim/Overlay");
        ASSERT_NE(overlay, nullptr);
        animator = overlay->GetComponent<Animator>();
        veil = overlay->GetComponent<Veil>();
        ASSERT_TRUE(animator && animator->controller) << "the template names the controller";
        overlay->SetActive(true);
    }
    GameObject* overlay = nullptr;
    Animator* animator = nullptr;
    Veil* veil = nullptr;
};

TEST_F(AnimatorTest, ABoolAndATriggerChooseStatesAndReEnablingStartsOver) {
    Show();
    engine.StepFrame();
    EXPECT_EQ(animator->CurrentState(), "Shown") << "the default state, not the first one";
    // One frame into a 0.2 s fade: about 0.083.
    EXPECT_NEAR(veil->alpha, kFrame / 0.2f, 1e-4);
    engine.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(veil->alpha, 1) << "a clip that does not loop holds its end";

    animator->SetTrigger("pulse");
    engine.StepFrame();
    EXPECT_EQ(animator->CurrentState(), "Pulse") << "from any state";
    EXPECT_GT(overlay->Rect().localScale.x, 1);
    // With the frame already spent in Pulse this is about 0.37 s, past the clip's 0.3 s.
    engine.StepSeconds(0.35);
    EXPECT_EQ(animator->CurrentState(), "Shown") << "back at the exit time";
    // A trigger that stayed set would send the machine into Pulse again here, since that
    // transition starts from any state.
    engine.StepFrames(3);
    EXPECT_EQ(animator->CurrentState(), "Shown") << "the trigger was used up by its transition";
    EXPECT_FLOAT_EQ(overlay->Rect().localScale.x, 1);

    animator->SetBool("close", true);
    engine.StepFrame();
    EXPECT_EQ(animator->CurrentState(), "Closing");
    // Closing has already moved by one frame in the step that entered it. At speed 2 that is two
    // frames of clip time, so alpha is about 1 - 0.167 = 0.833.
    EXPECT_NEAR(veil->alpha, 1 - 2 * kFrame / 0.2f, 1e-4) << "the state's own speed 2";
    engine.StepSeconds(0.1);
    EXPECT_FLOAT_EQ(veil->alpha, 0);

    animator->SetSpeed(3);
    // No step follows before the object is switched off, so the trigger is still waiting and the
    // re-enabling has something to clear.
    animator->SetTrigger("pulse");
    overlay->SetActive(false);
    overlay->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Shown");
    EXPECT_FALSE(animator->GetBool("close")) << "parameters back at their defaults";
    EXPECT_FLOAT_EQ(animator->Speed(), 3) << "speed is kept";
    engine.StepFrame();
    EXPECT_EQ(animator->CurrentState(), "Shown") << "the trigger was cleared too";
    // Three frames' worth of the fade in one step: 3 / 60 / 0.2 = 0.25.
    EXPECT_NEAR(veil->alpha, 3 * kFrame / 0.2f, 1e-4) << "from the start of the default state, at speed 3";
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherMovesNorWritesAndStartsOverWhenEnabled) {
    Show();
    engine.StepSeconds(0.1);
    // Set without a step, so the transition to Closing has not been taken when the component is
    // disabled.
    animator->SetBool("close", true);
    animator->SetEnabled(false);
    // A mark that would be overwritten if the disabled Animator still wrote its pose.
    veil->alpha = 0.75f;
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(veil->alpha, 0.75f);
    EXPECT_EQ(animator->CurrentState(), "Shown");

    animator->SetEnabled(true);
    engine.StepFrame();
    EXPECT_EQ(animator->CurrentState(), "Shown") << "close was reset on enabling";
    EXPECT_NEAR(veil->alpha, kFrame / 0.2f, 1e-4);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndSpeedScalesTime) {
    Show();
    engine.StepFrame();
    // Play takes effect at once, with no step needed before CurrentState shows it. An unknown name
    // returns false and leaves the current state as it was.
    EXPECT_TRUE(animator->Play("Pulse"));
    EXPECT_FALSE(animator->Play("Nowhere"));
    EXPECT_EQ(animator->CurrentState(), "Pulse");
    animator->SetSpeed(0.5f);
    // 0.3 s at half speed is 0.15 s of a 0.3 s clip, hence a normalized time of 0.5. The further
    // 0.35 s adds 0.175 s, which reaches 0.325 s and takes the exit transition.
    engine.StepSeconds(0.3);
    EXPECT_EQ(animator->CurrentState(), "Pulse") << "half speed: only half way";
    EXPECT_NEAR(animator->NormalizedTime(), 0.5f, 0.02f);
    engine.StepSeconds(0.35);
    EXPECT_EQ(animator->CurrentState(), "Shown");
}

TEST_F(AnimatorTest, AStateAskedForBeforeItRunsIsWhereItStarts) {
    overlay = engine.Instantiate("Anim/Overlay");  // inactive, as from a template
    animator = overlay->GetComponent<Animator>();
    // Before activation Play can already tell a known state from an unknown one. The failed second
    // request does not cancel the first, as the state after activation shows.
    EXPECT_TRUE(animator->Play("Closing"));
    EXPECT_FALSE(animator->Play("Nowhere"));
    overlay->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Closing");
    overlay->SetActive(false);
    overlay->SetActive(true);
    EXPECT_EQ(animator->CurrentState(), "Shown") << "only once: later enablings start at the default";
}

// A table of parameter pairs, each with the state that a fresh machine must reach in one step.
TEST_F(AnimatorTest, IntAndFloatConditionsCompareWithTheirValues) {
    struct Case {
        int level;
        float mix;
        const char* state;
    };
    // Level 5 stays in Start where 6 reaches High, so the comparison is strict. Level 3 reaches
    // Exact with mix 0.5 but not with 0.1, so a transition needs all its conditions to hold.
    const Case cases[] = {
        {1, 0.5f, "Start"}, {6, 0.5f, "High"}, {5, 0.5f, "Start"}, {3, 0.5f, "Exact"},
        {3, 0.1f, "Start"}, {2, -1, "Low"},    {7, -1, "High"},  // the first transition that holds wins
    };
    GameObject* object = GameObject::Create("Levels");
    auto* animator = object->AddComponent<Animator>();
    animator->controller = engine::Resources::Load<AnimatorController>("Anim/Levels");
    ASSERT_TRUE(animator->controller);
    for (const auto& c : cases) {
        // Brings the machine back to Start with default parameters between cases. The values must
        // be set after this, as enabling would wipe them.
        animator->SetEnabled(false);
        animator->SetEnabled(true);
        animator->SetInteger("level", c.level);
        animator->SetFloat("mix", c.mix);
        engine.StepFrame();
        EXPECT_EQ(animator->CurrentState(), c.state) << "level " << c.level << ", mix " << c.mix;
    }
}

TEST_F(AnimatorTest, UnknownParametersAndWrongTypesChangeNothing) {
    Show();
    std::vector<std::string> lines;
    // Covers just the three wrong calls. The sink is reset before the getters run, so the count of
    // three belongs to the setters alone.
    engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    animator->SetBool("pulse", true);  // a trigger, not a bool
    animator->SetInteger("close", 4);
    animator->SetTrigger("nothing");
    engine::log::ResetSink();
    EXPECT_FALSE(animator->GetBool("close"));
    EXPECT_EQ(animator->GetInteger("close"), 0);
    // Had SetBool set the trigger in spite of its type, this step would move the machine to Pulse.
    engine.StepFrame();
    EXPECT_EQ(animator->CurrentState(), "Shown");
    if (engine::log::DiagnosticsEnabled()) {
        EXPECT_EQ(lines.size(), 3u) << "one line per misuse";
    }
}

TEST_F(AnimatorTest, ChangingTheControllerStartsOverWithTheNewOne) {
    Show();
    engine.StepFrame();
    // A new controller is taken up in the next step, not on assignment. The level given before
    // that step does not carry over, so the machine rests in Start until the level is set again.
    animator->controller = engine::Resources::Load<AnimatorController>("Anim/Levels");
    animator->SetInteger("level", 9);  // still the old controller until the next step
    engine.StepFrame();
    EXPECT_EQ(animator->CurrentState(), "Start");
    animator->SetInteger("level", 9);
    engine.StepFrame();
    EXPECT_EQ(animator->CurrentState(), "High");
}

// Uses its own engine on the fixtures folder instead of the fixture class, as parsing needs no
// object.
TEST(AnimatorControllerParse, InvalidControllersAreRefusedWhole) {
    engine::testing::TestEngine engine(MARIVANE_TEST_DIR "/anim/fixtures");
    // The cases go from the overall shape through states, clips and parameters to transitions and
    // conditions. Some are subtle: a transition with neither an exit time nor a condition, a
    // trigger tested with IfNot, a float tested with Equals, a comparison without a value, and an
    // If that has one.
    const char* cases[] = {
        "not json",
        "[]",
        R"({"states": []})",
        R"({"states": [{"name": "A"}, {"name": "A"}]})",
        R"({"states": [{"name": ""}]})",
        R"({"states": [{"name": "A", "clip": "Anim/Missing"}]})",
        R"({"states": [{"name": "A"}], "defaultState": "B"})",
        R"({"states": [{"name": "A", "speed": "fast"}]})",
        R"({"parameters": [{"name": "p", "type": "Colour"}], "states": [{"name": "A"}]})",
        R"({"parameters": [{"name": "p", "type": "Int", "default": 1.5}], "states": [{"name": "A"}]})",
        R"({"parameters": [{"name": "t", "type": "Trigger", "default": true}], "states": [{"name": "A"}]})",
        R"({"parameters": [{"name": "p", "type": "Bool"}, {"name": "p", "type": "Int"}], "states": [{"name": "A"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B", "exitTime": 1}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"to": "A"}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "exitTime": -1}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": [{"parameter": "x", "mode": "If"}]}]})",
        R"({"parameters": [{"name": "t", "type": "Trigger"}], "states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "t", "mode": "IfNot"}]}]})",
        R"({"parameters": [{"name": "b", "type": "Bool"}], "states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "b", "mode": "Greater", "value": 1}]}]})",
        R"({"parameters": [{"name": "f", "type": "Float"}], "states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "Equals", "value": 1}]}]})",
        R"({"parameters": [{"name": "i", "type": "Int"}], "states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "i", "mode": "Less"}]}]})",
        R"({"parameters": [{"name": "b", "type": "Bool"}], "states": [{"name": "A"}],
            "transitions": [{"to": "A", "conditions": [{"parameter": "b", "mode": "If", "value": 1}]}]})",
        R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "conditions": ["x"]}]})",
    };
    std::vector<std::string> errors;
    // Keeps errors alone, so messages of other levels cannot satisfy the checks below.
    engine::log::SetSink([&](engine::LogLevel level, std::string_view m) {
        if (level == engine::LogLevel::Error) errors.emplace_back(m);
    });
    for (const char* text : cases) {
        // Without this, a case that logged nothing could pass on the message of the case before
        // it.
        errors.clear();
        EXPECT_EQ(AnimatorController::Parse(text, "Bad"), nullptr) << text;
        // Has to stop the test, because back() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty()) << text;
        EXPECT_THAT(errors.back(), testing::HasSubstr("Bad")) << "the message names the controller";
    }
    engine::log::ResetSink();
    // The smallest accepted controller: one named state, with no clip, parameters or transitions.
    const auto good = AnimatorController::Parse(R"({"states": [{"name": "Idle"}]})", "Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->DefaultState(), 0u) << "the first state when none is named";
}

}  // namespace
}  // namespace enginetest
