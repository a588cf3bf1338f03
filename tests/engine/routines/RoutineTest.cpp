/*
 * Checks when coroutine routines run, wait, resume and end, and that their frames are destroyed
 * exactly when expected. Small coroutines write to a log as they progress, and a guard object
 * inside most of them adds a line when the frame goes, so one ordered log shows both progress and
 * cleanup. Tests start them on a component, step the engine by frames or seconds, then compare the
 * log. Stops come from outside, from the owner's object, or from within the routine or its own
 * wait condition.
 */
#include <gmock/gmock.h>

#include <stdexcept>

#include "../support/TestComponents.h"
#include "engine/Engine.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/time/Time.h"

using engine::GameObject;
using engine::Routine;
using engine::Time;
using engine::Wait;
using testing::ElementsAre;
using testing::IsEmpty;

namespace enginetest {
namespace {

using Log = std::vector<std::string>;

// Notes when a routine's frame is destroyed, finished or not.
struct FrameGuard {
    // Not owned. The log has to outlive the frame, because the destructor writes to it.
    Log* log;
    std::string text;
    ~FrameGuard() { log->push_back(text); }
};

// The text is taken by value and so lives in the coroutine's frame; a reference to a caller's
// temporary would dangle after the wait.
Routine NoteAfter(Wait wait, Log* log, std::string text) {
    co_await wait;
    log->push_back(text);
}

Routine GuardedWait(Wait wait, Log* log, std::string name) {
    // Created before the wait, so its line appears even if the routine is never resumed. A routine
    // that finishes logs "continued" first and "frame gone" after it.
    FrameGuard guard{log, name + " frame gone"};
    co_await wait;
    log->push_back(name + " continued");
}

Routine Child(Log* log) {
    FrameGuard guard{log, "child frame gone"};
    log->push_back("c1");
    co_await engine::NextFrame();
    log->push_back("c2");
}

Routine Parent(Log* log) {
    FrameGuard guard{log, "parent frame gone"};
    log->push_back("p1");
    // Awaiting another routine runs it at once up to its first wait, and this one goes on in the
    // same step in which the child finishes.
    co_await Child(log);
    log->push_back("p2");
    co_await Child(log);
    log->push_back("p3");
}

Routine Nested(Log* log) {
    FrameGuard guard{log, "outer frame gone"};
    // The inner wait of 5 seconds keeps both frames suspended, one inside the other, until a test
    // ends them.
    co_await GuardedWait(engine::WaitForSeconds(5), log, "inner");
    log->push_back("outer continued");
}

class Routines : public EngineFixture {
protected:
    GameObject* object = GameObject::Create("Owner");
    Recorder* owner = AddRecorder(*object, "owner");
    Log log;
};

// One row steps `at` unscaled seconds with two waits of 1 second pending. The scaled wait is done
// once scale times `at` reaches 1: 4 * 0.25 = 1 is done, 4 * 0.2 = 0.8 is not, and scale 0 never
// gets there. The real wait looks at `at` alone.
struct TimeScaleCase {
    float scale;
    double at;
    bool scaledDone, realDone;
};

TEST_F(Routines, ScaledWaitsFollowTheTimeScaleRealWaitsDoNot) {
    const TimeScaleCase cases[] = {
        {1, 0.9, false, false}, {1, 1.0, true, true},   {0, 2.0, false, true},
        {4, 0.2, false, false}, {4, 0.25, true, false}, {4, 1.0, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.scale) + " at " + std::to_string(c.at));
        log.clear();
        Time::SetTimeScale(c.scale);
        owner->StartRoutine(NoteAfter(engine::WaitForSeconds(1), &log, "scaled"));
        owner->StartRoutine(NoteAfter(engine::WaitForSecondsRealtime(1), &log, "real"));
        engine.StepSeconds(c.at);
        EXPECT_EQ(std::count(log.begin(), log.end(), "scaled") == 1, c.scaledDone);
        EXPECT_EQ(std::count(log.begin(), log.end(), "real") == 1, c.realDone);
        // Ends waits that are still pending, such as the scaled one at scale 0. Clearing the log
        // would not stop them from finishing in a later case and being counted there.
        owner->StopAllRoutines();
    }
}

TEST_F(Routines, ARoutineRunsToItsFirstWaitInsideStartAndResumesInALaterFrame) {
    owner->StartRoutine(Parent(&log));
    EXPECT_THAT(log, ElementsAre("p1", "c1"));
    engine.StepFrame();
    // One step carries the routine from the child's end through "p2" and into the second child, up
    // to that child's wait. Two waits in total therefore take two frames.
    EXPECT_THAT(log, ElementsAre("p1", "c1", "c2", "child frame gone", "p2", "c1"));
    engine.StepFrame();
    EXPECT_THAT(log, ElementsAre("p1", "c1", "c2", "child frame gone", "p2", "c1", "c2", "child frame gone",
                                 "p3", "parent frame gone"));
}

TEST_F(Routines, SwitchingTheOwnersObjectOffEndsRoutinesSilently) {
    owner->StartRoutine(GuardedWait(engine::WaitForSeconds(1), &log, "a"));
    owner->StartRoutine(Nested(&log));
    engine.StepSeconds(0.5);
    object->SetActive(false);
    // The routines end in the order they were started, and a nested frame goes before the one
    // awaiting it. No step is needed for this.
    EXPECT_THAT(log, ElementsAre("a frame gone", "inner frame gone", "outer frame gone"));
    object->SetActive(true);
    // With the 0.5 seconds before, this passes both the 1 and the 5 second wait, so a surviving
    // routine would have continued.
    engine.StepSeconds(6);
    EXPECT_EQ(log.size(), 3u) << "never continued";
}

TEST_F(Routines, DestroyingTheOwnerEndsItsRoutinesWhileNestedInAWait) {
    owner->StartRoutine(Parent(&log));
    // Drops "p1" and "c1", which were logged while the routine started.
    log.clear();
    engine::Destroy(owner);
    EXPECT_THAT(log, ElementsAre("child frame gone", "parent frame gone"));
    engine.StepFrames(3);
    EXPECT_EQ(log.size(), 2u);
}

Routine DestroysItsOwner(engine::Component* owner, Log* log) {
    FrameGuard guard{log, "frame gone"};
    // This runs inside StartRoutine, while the frame is executing. A running coroutine cannot be
    // destroyed, so its frame goes only after it suspends at the wait below.
    engine::Destroy(&owner->Owner());
    log->push_back("rest of the step runs");
    co_await engine::NextFrame();
    log->push_back("never");
}

TEST_F(Routines, ARoutineThatDestroysItsOwnerEndsAtItsNextWait) {
    owner->StartRoutine(DestroysItsOwner(owner, &log));
    engine.StepFrames(2);
    EXPECT_THAT(log, ElementsAre("rest of the step runs", "frame gone"));
}

TEST_F(Routines, StopRoutineAndStopAllRoutines) {
    const auto first = owner->StartRoutine(GuardedWait(engine::NextFrame(), &log, "first"));
    owner->StartRoutine(GuardedWait(engine::NextFrame(), &log, "second"));
    owner->StartRoutine(GuardedWait(engine::NextFrame(), &log, "third"));
    owner->StopRoutine(first);
    EXPECT_THAT(log, ElementsAre("first frame gone"));
    owner->StopAllRoutines();
    // All three waited for the next frame, so any routine still alive would log "continued" here.
    engine.StepFrame();
    EXPECT_THAT(log, ElementsAre("first frame gone", "second frame gone", "third frame gone"));
}

TEST_F(Routines, EndOfFrameResumesAfterTheRenderStep) {
    // This frame and the Take after it use up the hooks of the owner's first frame, leaving only
    // the regular ones in the list expected below.
    engine.StepFrame();
    Recorder::Take();
    engine::Engine::RenderStep().Subscribe([] { Recorder::Log().push_back("render"); });
    // Starting the routine from Update leaves the end of the same frame still ahead, so a single
    // step shows it resuming after the render.
    owner->onUpdate = [this](Recorder& r) {
        r.StartRoutine(NoteAfter(engine::EndOfFrame(), &Recorder::Log(), "end of frame"));
        r.onUpdate = nullptr;
    };
    engine.StepFrame();
    EXPECT_THAT(Recorder::Take(), ElementsAre("owner.FixedUpdate", "owner.Update", "owner.LateUpdate",
                                              "render", "end of frame"));
}

TEST_F(Routines, ConditionsAreCheckedAtOnceThenOncePerFrame) {
    bool ready = true;
    // The condition already holds, so the routine passes the wait and finishes within
    // StartRoutine, without a frame.
    owner->StartRoutine(NoteAfter(engine::WaitUntil([&] { return ready; }), &log, "at once"));
    EXPECT_THAT(log, ElementsAre("at once"));
    ready = false;
    owner->StartRoutine(NoteAfter(engine::WaitUntil([&] { return ready; }), &log, "later"));
    engine.StepFrames(3);
    EXPECT_EQ(log.size(), 1u);
    ready = true;
    engine.StepFrame();
    EXPECT_THAT(log, ElementsAre("at once", "later"));
}

// A way for a wait condition to end the routine that is waiting on it. Whatever the condition then
// answers, the routine must not continue.
struct SelfStopCase {
    const char* how;
    std::function<void(Recorder&)> stop;
    bool answer;  // what the condition returns once it has stopped its routine
};

TEST_F(Routines, AConditionThatEndsItsOwnRoutineEndsItSilently) {
    engine::Event<> closing;
    // Looks the object up by name, as the handler is subscribed once while each case creates its
    // own "Waiter".
    closing.Subscribe([&] {
        if (GameObject* o = GameObject::Find("Waiter")) engine::Destroy(o);
    });
    const SelfStopCase cases[] = {
        {"StopAllRoutines", [](Recorder& r) { r.StopAllRoutines(); }, true},
        {"StopAllRoutines, still false", [](Recorder& r) { r.StopAllRoutines(); }, false},
        {"switching its object off", [](Recorder& r) { r.Owner().SetActive(false); }, true},
        {"destroying its object", [](Recorder& r) { engine::Destroy(&r.Owner()); }, true},
        {"destroying its component", [](Recorder& r) { engine::Destroy(&r); }, false},
        {"an event whose handler destroys it", [&](Recorder&) { closing.Raise(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        log.clear();
        engine::Ref<GameObject> waiter = GameObject::Create("Waiter");
        Recorder* r = AddRecorder(*waiter, "r");
        // Keeps the condition from stopping anything during StartRoutine and the first frame, so
        // the routine is really waiting when the stop comes.
        bool armed = false;
        // Captures kept by value, so the condition reads its own storage after the stop.
        auto condition = [&armed, r, stop = c.stop, answer = c.answer] {
            if (!armed) return false;
            stop(*r);
            return answer;
        };
        r->StartRoutine(GuardedWait(engine::WaitUntil(condition), &log, "waiting"));
        engine.StepFrame();
        armed = true;
        engine.StepFrames(2);
        // Exactly one line: the routine did not continue even where the condition answered true,
        // and its frame was not destroyed twice.
        EXPECT_THAT(log, ElementsAre("waiting frame gone"));
        // Some cases only stop the routine or switch the object off. The leftover must go before
        // the next case, where the handler searches for the same name.
        engine::Destroy(waiter.Get());
    }
}

// Starts another routine on its owner when its frame goes, as a scope guard might.
struct Restarter {
    Recorder* owner;
    Log* log;
    ~Restarter() {
        // The frame may also be going because its owner is switched off or destroyed, and then
        // nothing is to be started on it.
        if (owner->IsActiveAndEnabled())
            owner->StartRoutine(NoteAfter(engine::NextFrame(), log, "restarted"));
    }
};

Routine RestartsWhenGone(Recorder* owner, Log* log) {
    Restarter restarter{owner, log};
    co_await engine::WaitForSeconds(10);
}

TEST_F(Routines, AFrameThatStartsARoutineAsItGoesMayBeStopped) {
    const auto id = owner->StartRoutine(RestartsWhenGone(owner, &log));
    owner->StartRoutine(GuardedWait(engine::WaitForSeconds(10), &log, "other"));
    // Destroying the frame runs Restarter, which adds a routine to the owner in the middle of the
    // stop. The new one must run in the next frame and "other" must stay untouched.
    owner->StopRoutine(id);  // the list grows while it is walked
    engine.StepFrame();
    EXPECT_THAT(log, ElementsAre("restarted"));
    owner->StopAllRoutines();
    EXPECT_THAT(log, ElementsAre("restarted", "other frame gone"));
}

TEST_F(Routines, ARoutineCannotStartOnAnInactiveObject) {
    object->SetActive(false);
    // An id of 0 means the routine was refused. It is not held back either: nothing runs once the
    // object is on again.
    EXPECT_EQ(owner->StartRoutine(NoteAfter(engine::NextFrame(), &log, "ran")), 0u);
    object->SetActive(true);
    engine.StepFrames(2);
    EXPECT_THAT(log, IsEmpty());
}

Routine Throws(Log* log) {
    FrameGuard guard{log, "thrower gone"};
    co_await engine::NextFrame();
    throw std::runtime_error("boom");
}

TEST_F(Routines, AnExceptionEndsOnlyItsOwnRoutine) {
    owner->StartRoutine(Throws(&log));
    owner->StartRoutine(NoteAfter(engine::WaitForSeconds(0.1), &log, "other"));
    // Long enough for the throw in the next frame and for the 0.1 second wait. The exception must
    // not escape from this call, and unwinding still runs the guard.
    engine.StepSeconds(0.2);
    EXPECT_THAT(log, ElementsAre("thrower gone", "other"));
}

TEST_F(Routines, InvokeRunsLaterSurvivesSwitchingOffAndDiesWithItsComponent) {
    owner->Invoke([&] { log.push_back("kept"); }, 0.5f);
    const auto cancelled = owner->Invoke([&] { log.push_back("cancelled"); }, 0.5f);
    owner->CancelInvoke(cancelled);
    EXPECT_TRUE(owner->IsInvoking());
    object->SetActive(false);
    // Unlike a routine, the delayed call goes on counting while the object is off: 0.4 seconds is
    // short of 0.5, and the next 0.2 make 0.6.
    engine.StepSeconds(0.4);
    EXPECT_THAT(log, IsEmpty());
    engine.StepSeconds(0.2);
    EXPECT_THAT(log, ElementsAre("kept"));
    EXPECT_FALSE(owner->IsInvoking());

    owner->Invoke([&] { log.push_back("dropped"); }, 0.1f);
    engine::Destroy(owner);
    engine.StepSeconds(1);
    EXPECT_THAT(log, ElementsAre("kept"));
}

}  // namespace
}  // namespace enginetest
