/*
 * Steps engine time by hand and checks what clip playback does: the values it writes into
 * components, the methods its events call and the finish notices it raises. The fixture builds an
 * object with a Veil and an Animation player whose automatic play is off. Hold stores a clip under
 * a name, Play starts it and the engine's steps move it on. Finish notices gather in `finished`;
 * event calls gather in the Recorder log or in the list an Interrupter is given. Expected poses
 * follow from clip time divided by clip length.
 */
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimTestSupport.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/templates/ComponentType.h"

using engine::Animation;
using engine::AnimationClip;
using engine::GameObject;
using engine::Resources;
using testing::ElementsAre;
using testing::IsEmpty;

namespace enginetest {
namespace {

// The time one plain StepFrame() advances. Over the 0.2 s fade it moves alpha by (1/60) / 0.2,
// about 0.083.
constexpr float kFrame = 1.0f / 60;

// The calls animation events made on Recorders, without the lifecycle hooks.
std::vector<std::string> EventCalls() {
    std::vector<std::string> calls;
    // Take empties the log, so a second EventCalls() returns just what was recorded after the
    // first.
    for (auto& line : Recorder::Take()) {
        if (line.find(".Ping(") != std::string::npos || line.find(".Count(") != std::string::npos) {
            calls.push_back(line);
        }
    }
    return calls;
}

// Records the events it takes; a test decides what taking "Ping" does besides.
class Interrupter : public engine::Component {
public:
    // Must be set before the first event arrives, since both methods write through it without a
    // null check.
    std::vector<std::string>* calls = nullptr;
    std::function<void()> onPing;
    void Ping(const std::string& text) {
        calls->push_back("Ping " + text);
        // Runs after the call has been recorded, so "Ping" is in the list even when the reaction
        // stops the clip or destroys this object.
        if (onPing) onPing();
    }
    void Count(int n) { calls->push_back("Count " + std::to_string(n)); }
    // Gives the methods the names that clip events use to call them.
    static void Describe(engine::ComponentType<Interrupter>& type) {
        type.Method("Ping", &Interrupter::Ping).Method("Count", &Interrupter::Count);
    }
};

class AnimationTest : public AnimFixture {
protected:
    AnimationTest() {
        object = GameObject::Create("Popup");
        veil = object->AddComponent<Veil>();
        player = object->AddComponent<Animation>();
        player->playAutomatically = false;
        // The list keeps one entry per notice, in order, so a clip that finishes twice shows up
        // twice.
        player->Finished().Subscribe([this](const std::string& name) { finished.push_back(name); });
    }
    // A failed ASSERT leaves Hold but not the test that called it, so the test goes on and would
    // then use a null State.
    void Hold(const char* clip, const std::string& name) {
        player->AddClip(Resources::Load<AnimationClip>(clip), name);
        ASSERT_NE(player->State(name), nullptr);
    }
    GameObject* object = nullptr;
    Veil* veil = nullptr;
    Animation* player = nullptr;
    std::vector<std::string> finished;
};

TEST_F(AnimationTest, PlaysForwardsAndBackwardsAndFinishesAtTheEnd) {
    Hold("Anim/FadeIn", "Show");
    EXPECT_FALSE(player->IsPlaying()) << "automatic play is off";
    ASSERT_TRUE(player->Play("Show"));
    engine.StepFrame();
    EXPECT_NEAR(veil->alpha, kFrame / 0.2f, 1e-4);
    EXPECT_TRUE(player->IsPlaying("Show"));
    // Together with the first frame this makes about 0.217 s, past the clip's 0.2 s end.
    engine.StepSeconds(0.2);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(veil->alpha, 1);
    EXPECT_DOUBLE_EQ(player->State("Show")->Time(), 0.2f) << "rests on its end";
    EXPECT_THAT(finished, ElementsAre("Show"));

    // Backwards, waiting 0.1 s on the last pose first.
    auto* show = player->State("Show");
    show->speed = -1;
    // Starts at 0.3 s, outside the clip. At speed -1 the time needs 0.1 s to come down to 0.2 s,
    // and until then the last pose is held.
    show->SetTime(show->Length() + 0.1);
    // A value that neither end of the fade has, so the 1 checked below must come from Sample.
    veil->alpha = 0.5f;
    player->Play("Show");
    player->Sample();
    EXPECT_FLOAT_EQ(veil->alpha, 1) << "sampled at once, held at the nearer end";
    // Time is now near 0.21 s, still beyond the end. The next 0.1 s brings it to about 0.11 s,
    // mid-fade, and the 0.12 s after that takes it below 0, where a backward play finishes.
    engine.StepSeconds(0.09);
    EXPECT_FLOAT_EQ(veil->alpha, 1);
    engine.StepSeconds(0.1);
    EXPECT_GT(veil->alpha, 0);
    EXPECT_LT(veil->alpha, 1);
    EXPECT_TRUE(player->IsPlaying());
    engine.StepSeconds(0.12);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_FLOAT_EQ(veil->alpha, 0);
    EXPECT_THAT(finished, ElementsAre("Show", "Show"));

    // Resting on the end it runs towards, it starts again from the other end.
    player->Play("Show");
    EXPECT_DOUBLE_EQ(show->Time(), show->Length());
}

TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirstWithoutFinishing) {
    Hold("Anim/FadeIn", "In");
    Hold("Anim/FadeOut", "Out");
    player->Play("In");
    engine.StepSeconds(0.1);
    // Kept to show two things: playing the running clip again leaves its time alone, and so does
    // being stopped by another clip.
    const double reached = player->State("In")->Time();
    player->Play("In");
    EXPECT_DOUBLE_EQ(player->State("In")->Time(), reached) << "playing it again does not rewind";
    player->Play("Out");
    EXPECT_FALSE(player->IsPlaying("In"));
    engine.StepSeconds(0.3);
    EXPECT_THAT(finished, ElementsAre("Out"));
    EXPECT_FLOAT_EQ(veil->alpha, 0);
    EXPECT_DOUBLE_EQ(player->State("In")->Time(), reached) << "a stopped clip keeps its time";

    EXPECT_FALSE(player->Play("Nothing"));
    player->Play("In");
    player->Stop();
    engine.StepSeconds(0.3);
    EXPECT_THAT(finished, ElementsAre("Out")) << "stopping is not finishing";
}

TEST_F(AnimationTest, ASwitchedOffPlayerHoldsItsPlaceAndGoesOn) {
    Hold("Anim/FadeIn", "Show");
    player->Play("Show");
    engine.StepSeconds(0.1);
    const float alpha = veil->alpha;
    // The 0.5 s spent inactive is longer than the whole clip. If that time counted, the play would
    // be over before the object came back.
    object->SetActive(false);
    engine.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(veil->alpha, alpha);
    object->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    // 0.1 s before the pause and 0.11 s after it make 0.21 s, just past the end at 0.2 s.
    engine.StepSeconds(0.11);
    EXPECT_THAT(finished, ElementsAre("Show"));
}

TEST_F(AnimationTest, EventsCallMethodsByNameInTheOrderPassed) {
    AddRecorder(*object, "r");
    Hold("Anim/Events", "E");
    std::vector<std::string> lines;
    // The sink writes into a local vector, so it has to be reset before this test returns.
    engine::log::SetSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    player->Play("E");
    // Passes the events at 0 and 0.1 s. The following 0.2 s brings the total to 0.35 s, beyond the
    // end, where the last event sits.
    engine.StepSeconds(0.15);
    EXPECT_THAT(EventCalls(), ElementsAre("r.Ping(start)", "r.Count(1)")) << "the event at the start too";
    engine.StepSeconds(0.2);
    EXPECT_THAT(EventCalls(), ElementsAre("r.Ping(end)")) << "the one at the very end";

    auto* e = player->State("E");
    // At speed -2 a step of 0.2 s covers 0.4 s of clip time, enough to run from the end back past
    // the start.
    e->speed = -2;
    player->Play("E");
    engine.StepSeconds(0.2);
    EXPECT_THAT(EventCalls(), ElementsAre("r.Ping(end)", "r.Count(1)", "r.Ping(start)"))
        << "backwards, in reverse";
    engine::log::ResetSink();
    if (engine::log::DiagnosticsEnabled()) {
        EXPECT_THAT(lines, ElementsAre(testing::HasSubstr("Nobody")))
            << "an event nobody takes is logged, once though it is passed again";
    }
}

// Two reactions are tried inside the first event: starting another clip and destroying the object.
// In both, the event at 0.1 s falls in the same step and must not be sent.
TEST_F(AnimationTest, AnEventThatEndsThePlayEndsTheEventsOfThatStep) {
    engine::RegisterComponent<Interrupter>("Interrupter");
    auto* interrupter = object->AddComponent<Interrupter>();
    interrupter->calls = &calls;
    Hold("Anim/Events", "E");
    Hold("Anim/FadeOut", "Other");

    interrupter->onPing = [this] { player->Play("Other"); };
    player->Play("E");
    engine.StepFrame(0.15);  // passes the events at 0 and at 0.1 in one step
    EXPECT_THAT(calls, ElementsAre("Ping start"));
    EXPECT_TRUE(player->IsPlaying("Other"));

    calls.clear();
    interrupter->onPing = [this] { engine::Destroy(object); };
    // Being stopped left "E" at the time it had reached, so it is rewound to pass the event at 0
    // again.
    player->State("E")->SetTime(0);
    player->Play("E");
    engine.StepFrame(0.32);  // the whole clip: it would finish too
    EXPECT_THAT(calls, ElementsAre("Ping start"));
    EXPECT_THAT(finished, IsEmpty());
}

TEST_F(AnimationTest, ALoopingClipSendsItsEventsEveryPassAndNeverFinishes) {
    AddRecorder(*object, "r");
    Hold("Anim/Spin", "Spin");
    player->Play("Spin");
    // The clip repeats every 0.1 s, so 0.26 s is 2.6 passes: three Count events, and a pose 0.6 of
    // the way through a turn, 216 degrees. The tolerance of 5 degrees equals about 1.4 ms of clip
    // time.
    engine.StepSeconds(0.26);
    EXPECT_THAT(EventCalls(), ElementsAre("r.Count(7)", "r.Count(7)", "r.Count(7)"));
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_THAT(finished, IsEmpty());
    EXPECT_GT(player->State("Spin")->Time(), 0.25) << "time runs on unwrapped";
    EXPECT_NEAR(object->Rect().localRotation, 360 * 0.6f, 5) << "the pose wraps";
}

TEST_F(AnimationTest, TracksReachObjectsByPathAndTargetsByType) {
    GameObject* root = engine.Instantiate("Anim/Tree");
    ASSERT_NE(root, nullptr);
    GameObject* panel = root->FindChild("Panel");
    GameObject* shine = root->FindChild("Panel/Shine");
    auto* glow = panel->GetComponent<Glow>();
    auto* panelVeil = panel->GetComponent<Veil>();
    EXPECT_TRUE(root->GetComponent<Animation>()->IsPlaying()) << "plays its default clip automatically";
    engine.StepFrame();
    // One frame of a 0.2 s move from -100 to 0 gives about -91.7.
    EXPECT_NEAR(panel->Rect().anchoredPosition.y, -100 + 100 * kFrame / 0.2f, 1e-3);
    EXPECT_FLOAT_EQ(panelVeil->alpha, 0.25f) << "the named component, not the first alpha target";
    EXPECT_EQ(glow->color, (engine::Color{0, 1, 0, 1}));
    EXPECT_FALSE(shine->ActiveSelf());
    engine.StepSeconds(0.1);
    EXPECT_TRUE(shine->ActiveSelf()) << "an inactive object is reached and switched on";
    EXPECT_EQ(root->Rect().localScale, (engine::Vector3{1, 1, 1})) << "a missing path is passed over";

    // Each enabling plays the default clip from its start.
    engine.StepSeconds(0.2);
    // The move has ended by now. A y still below -90 after one more frame therefore shows that the
    // clip began again at -100.
    root->SetActive(false);
    root->SetActive(true);
    engine.StepFrame();
    EXPECT_FALSE(shine->ActiveSelf());
    EXPECT_LT(panel->Rect().anchoredPosition.y, -90);
}

TEST_F(AnimationTest, AnAnimatorSendsItsClipsEventsToo) {
    AddRecorder(*object, "r");
    auto* animator = object->AddComponent<engine::Animator>();
    // Set after the component was added to an active object; the clip still begins from its start,
    // as the first event shows.
    animator->controller = Resources::Load<engine::AnimatorController>("Anim/Events");
    engine.StepSeconds(0.35);
    EXPECT_THAT(EventCalls(), ElementsAre("r.Ping(start)", "r.Count(1)", "r.Ping(end)"));
}

}  // namespace
}  // namespace enginetest
