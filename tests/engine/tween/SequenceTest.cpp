/*
 * Builds sequences of tweens and callbacks, steps the engine and compares two traces: the values
 * on the objects' rectangles and the notes that callbacks leave in the shared calls list. The
 * order of that list is the main evidence, since it shows when each entry was passed and how ties
 * were settled. Tests with several parts clear the list in between, or earlier notes would count
 * again.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "../anim/AnimTestSupport.h"
#include "engine/tween/Tween.h"

using engine::GameObject;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
namespace tween = engine::tween;

namespace enginetest {
namespace {

class SequenceTest : public AnimFixture {
protected:
    GameObject* owner = GameObject::Create("Owner");
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    // Packs ties and overlaps into one timeline. The move of a ends at 0.1, the same moment as
    // "after a", so the order of adding decides. Join starts its tween with the entry appended
    // last, here that callback at 0.1, so b ends at 0.15 and not at 0.05. The callback at 0.05 is
    // added last yet has to run second.
    tween::Sequence Build() {
        return tween::MakeSequence(*owner)
            .AppendCallback(Note("start"))
            .Append(tween::MoveAnchoredX(*a, 10, 0.1f).OnComplete(Note("a done")))
            .AppendCallback(Note("after a"))
            .Join(tween::MoveAnchoredY(*b, 10, 0.05f).OnComplete(Note("b done")))
            .Append(tween::Scale(*a, 2, 0.1f).OnComplete(Note("scale done")))
            .InsertCallback(0.05f, Note("at 0.05"))
            .OnComplete(Note("sequence done"));
    }
};

TEST_F(SequenceTest, CallbacksAndEndsComeInTimeOrderThenInTheOrderAdded) {
    const std::vector<std::string> expected{"start",  "at 0.05",    "a done",       "after a",
                                            "b done", "scale done", "sequence done"};
    Build();
    engine.StepSeconds(0.5);
    EXPECT_THAT(calls, ElementsAreArray(expected));

    // The same order when one step passes everything.
    calls.clear();
    // The first run left both objects at their targets; without this the value checks below would
    // pass even if nothing moved.
    a->Rect() = {};
    b->Rect() = {};
    Build();
    engine.StepFrame(0.3);
    EXPECT_THAT(calls, ElementsAreArray(expected));
    EXPECT_FLOAT_EQ(a->Rect().anchoredPosition.x, 10);
    EXPECT_FLOAT_EQ(b->Rect().anchoredPosition.y, 10);
    EXPECT_FLOAT_EQ(a->Rect().localScale.x, 2);
}

TEST_F(SequenceTest, AppendJoinInsertAndIntervalsPlaceTweensInTime) {
    // Timeline: a moves out from 0 to 0.2, rests until 0.4 and moves back until 0.6, with b's move
    // beside it from 0.4; b's rotation runs from 0.1 to 0.2.
    tween::MakeSequence(*owner)
        .Append(tween::MoveAnchoredX(*a, 100, 0.2f).SetEase(tween::Ease::Linear))
        .AppendInterval(0.2f)
        .Append(tween::MoveAnchoredX(*a, 0, 0.2f).SetEase(tween::Ease::Linear))
        .Join(tween::MoveAnchoredY(*b, 50, 0.2f).SetEase(tween::Ease::Linear))
        .Insert(0.1f, tween::Rotate(*b, 90, 0.1f).SetEase(tween::Ease::Linear));
    engine.StepFrames(5);
    // Five frames of 1/60 s are 0.083 s of the 0.2 s move, so x is about 41.7.
    EXPECT_NEAR(a->Rect().anchoredPosition.x, 5 * 100 / 60.0f / 0.2f, 0.5);
    EXPECT_FLOAT_EQ(b->Rect().localRotation, 0) << "inserted at 0.1: not yet begun";
    engine.StepFrames(13);  // 0.3 s
    EXPECT_FLOAT_EQ(a->Rect().anchoredPosition.x, 100) << "waiting in the interval";
    EXPECT_FLOAT_EQ(b->Rect().localRotation, 90);
    EXPECT_FLOAT_EQ(b->Rect().anchoredPosition.y, 0) << "joined to the last, after the interval";
    engine.StepFrames(12);  // 0.5 s
    EXPECT_NEAR(a->Rect().anchoredPosition.x, 50, 0.5) << "from where the first tween left it";
    EXPECT_NEAR(b->Rect().anchoredPosition.y, 25, 0.5);
    // 37 frames are 0.617 s, just past the end at 0.6.
    engine.StepFrames(7);
    EXPECT_FLOAT_EQ(a->Rect().anchoredPosition.x, 0);
    EXPECT_FLOAT_EQ(b->Rect().anchoredPosition.y, 50);
}

TEST_F(SequenceTest, LoopsRestartFromTheFirstValuesOrRunBack) {
    tween::MakeSequence(*owner)
        .Append(tween::MoveAnchoredX(*a, 10, 0.1f).SetEase(tween::Ease::Linear))
        .Append(tween::MoveAnchoredX(*a, 20, 0.1f).SetEase(tween::Ease::Linear))
        .InsertCallback(0.05f, Note("tick"))
        .SetLoops(2)
        .OnComplete(Note("done"));
    // One loop lasts 0.2 s, so this is 0.05 s into the second: half of the first tween, x = 5.
    engine.StepSeconds(0.25);
    EXPECT_NEAR(a->Rect().anchoredPosition.x, 5, 0.2) << "back to where the first tween began";
    engine.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(a->Rect().anchoredPosition.x, 20);
    EXPECT_THAT(calls, ElementsAre("tick", "tick", "done"));

    calls.clear();
    b->Rect().anchoredPosition.x = 0;
    tween::MakeSequence(*owner)
        .AppendCallback(Note("begin"))
        .Append(tween::MoveAnchoredX(*b, 10, 0.2f).SetEase(tween::Ease::Linear))
        .AppendCallback(Note("end"))
        .SetLoops(2, tween::LoopType::Yoyo)
        .OnComplete(Note("done"));
    // 0.1 s into the 0.2 s way back, so x has fallen from 10 to 5.
    engine.StepSeconds(0.3);
    EXPECT_NEAR(b->Rect().anchoredPosition.x, 5, 0.2) << "on its way back";
    engine.StepSeconds(0.15);
    EXPECT_FLOAT_EQ(b->Rect().anchoredPosition.x, 0);
    // "end" sits on the turning point and is called once there; "begin" is passed at the start and
    // again when the way back arrives at 0.
    EXPECT_THAT(calls, ElementsAre("begin", "end", "begin", "done"))
        << "backwards, callbacks are passed again";
}

TEST_F(SequenceTest, ASequenceDiesWithItsOwnerOrAnyTargetInsideWithoutCallingBack) {
    auto first = Build();
    engine.StepSeconds(0.05);
    calls.clear();
    // The tween on b would begin at 0.1, so even a target whose turn has not come takes the whole
    // sequence down.
    engine::Destroy(b);
    engine.StepSeconds(0.5);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(first.IsActive());

    GameObject* c = GameObject::Create("C");
    auto second =
        tween::MakeSequence(*owner).Append(tween::Scale(*c, 2, 0.2f)).AppendCallback(Note("called"));
    engine.StepFrame();
    // The tween's target c lives on, so the owner's death alone has to stop this one.
    engine::Destroy(owner);
    engine.StepSeconds(0.5);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(SequenceTest, OnlyTweensThatHaveNotStartedArePlacedAndOnlyOnce) {
    auto running = tween::MoveAnchoredX(*a, 10, 0.2f).OnComplete(Note("running"));
    engine.StepFrame();
    auto fresh = tween::MoveAnchoredY(*b, 10, 0.1f).OnComplete(Note("fresh"));
    // The running tween is refused and keeps its own time, while the fresh one is taken in. The
    // second sequence then finds the fresh tween already placed and stays empty.
    auto first = tween::MakeSequence(*owner).Append(running).Append(fresh).OnComplete(Note("first"));
    auto second = tween::MakeSequence(*owner).Append(fresh).OnComplete(Note("second"));
    fresh.Kill();  // belongs to the first sequence now
    engine.StepFrame();
    first.AppendCallback(Note("late"));  // started: takes nothing more
    engine.StepSeconds(0.5);
    EXPECT_THAT(calls, ElementsAre("second", "fresh", "first", "running"))
        << "the empty sequence finished at once; the running tween went on alone";
}

TEST_F(SequenceTest, SequencesNestAndKillById) {
    auto inner = tween::MakeSequence(*owner)
                     .Append(tween::MoveAnchoredX(*a, 10, 0.1f))
                     .AppendCallback(Note("inner"))
                     .OnComplete(Note("inner done"));
    // The interval and the inner sequence take 0.1 s each, so all of it is over by 0.2 s and id 7
    // has nothing left to kill at 0.3 s.
    tween::MakeSequence(*owner).AppendInterval(0.1f).Append(inner).AppendCallback(Note("outer")).SetId(7);
    tween::MakeSequence(*owner).AppendInterval(1).AppendCallback(Note("killed")).SetId(8);
    engine.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(a->Rect().anchoredPosition.x, 10);
    EXPECT_EQ(tween::Kill(8), 1);
    EXPECT_EQ(tween::Kill(7), 0) << "finished already";
    // Takes the clock to 1.3 s, past the 1 s at which "killed" would have been noted.
    engine.StepSeconds(1);
    EXPECT_THAT(calls, ElementsAre("inner", "inner done", "outer"));
}

}  // namespace
}  // namespace enginetest
