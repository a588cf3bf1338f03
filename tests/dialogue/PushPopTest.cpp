// Pushing the machine state into another node and popping back, with a fake game side that
// keeps one snapshot the way the episode player does.
#include <gtest/gtest.h>

#include "DialogueTestSupport.h"

namespace dialogue::testing {
namespace {

using Events = std::vector<std::string>;

// Plays the game's part around a Runner. A push command stores the returned snapshot, and either a
// pop command or the end of the dialogue hands it back to the machine. Tests read the outcome from
// the presenter's events, the exited flag and whether a snapshot is still held.
struct PushPop : RunnerFixture {
    std::optional<DV_Snapshot> snapshot;  // one level: a second push replaces it
    bool exited = false;

    void Pop() {
        if (!snapshot) return;
        DV_Snapshot held = *snapshot;
        // The slot is emptied before the pop because the pop can run the machine on at once. A
        // push made during that run must keep its new snapshot, and a dialogue end during it must
        // not find the old one.
        snapshot.reset();
        runner.GetDialogue().DV_PopNetwork(held);
    }

    void Play(const std::string& script) {
        Load(script);
        // This handler takes no Completion, so the machine goes on by itself when it returns, now
        // in the pushed node. A failed push leaves an earlier snapshot in place.
        runner.AddCommandHandler("pushNetwork", [this](const std::vector<std::string>& parameters) {
            std::optional<DV_Snapshot> pushed = runner.GetDialogue().DV_PushNetwork(parameters.at(0));
            if (pushed) snapshot = pushed;
        });
        runner.AddCommandHandler("popNetwork", [this](const std::vector<std::string>&) { Pop(); });
        // The Completion is taken but never called, so the machine stays waiting at this command
        // and later lines are not shown.
        runner.AddCommandHandler("exit",
                                 [this](const std::vector<std::string>&, Completion) { exited = true; });
        presenter.onDialogueComplete = [this] {
            // Decides between returning and ending. When X stops while the held state names A, the
            // names differ and A is resumed. When nothing is held, or the node that stopped is the
            // one the snapshot was taken in, the episode is over.
            if (snapshot && runner.CurrentNodeName() != snapshot->state.currentNodeName) {
                Pop();
            } else {
                exited = true;
            }
        };
        runner.StartDialogue("A");
    }

    Events Lines() const {
        Events lines;
        for (const std::string& event : presenter.events) {
            // The prefix "line: " is six characters long, so substr(6) leaves just the shown text.
            if (event.starts_with("line: ")) lines.push_back(event.substr(6));
        }
        return lines;
    }
};

constexpr const char* kNodeA = "title: A\n---\na1\n<<pushNetwork X>>\na2\n===\n";

// X reports its own end before a2 appears, because the pop is made from inside DialogueComplete.
// There is no second "started": A is resumed, not started again.
TEST_F(PushPop, TheStopOfThePushedNodePopsBackAfterThePush) {
    Play(std::string(kNodeA) + "title: X\n---\nx1\n===\n");
    EXPECT_EQ(presenter.events,
              (Events{"started", "line: a1", "line: x1", "node complete: X", "dialogue complete", "line: a2",
                      "node complete: A", "dialogue complete"}));
    EXPECT_TRUE(exited);
    EXPECT_FALSE(snapshot);
}

TEST_F(PushPop, PopNetworkInsideThePushedNodeReturnsAtOnce) {
    Play(std::string(kNodeA) + "title: X\n---\nx1\n<<popNetwork>>\nnever\n===\n");
    EXPECT_EQ(Lines(), (Events{"a1", "x1", "a2"}));
    EXPECT_TRUE(exited);
}

// Y is the node that stops here. The held state still names A, so the comparison in Play differs
// just as it would for X.
TEST_F(PushPop, APushedNodeThatJumpsOnStillReturnsWhenTheLastOneStops) {
    Play(std::string(kNodeA) + "title: X\n---\nx1\n<<jump Y>>\n===\ntitle: Y\n---\ny1\n===\n");
    EXPECT_EQ(Lines(), (Events{"a1", "x1", "y1", "a2"}));
    EXPECT_TRUE(exited);
}

// The push inside X replaces A's snapshot with X's. Y's stop returns to X, x2 runs, and X then
// stops with nothing held, so the episode ends without a2.
TEST_F(PushPop, TwoPushesBeforeAPopReturnToTheSecondPush) {
    Play(std::string(kNodeA) +
         "title: X\n---\nx1\n<<pushNetwork Y>>\nx2\n===\n"
         "title: Y\n---\ny1\n===\n");
    EXPECT_EQ(Lines(), (Events{"a1", "x1", "y1", "x2"}));  // the first return point is lost
    EXPECT_TRUE(exited);
}

TEST_F(PushPop, ExitWhileASnapshotIsHeldEndsTheEpisode) {
    Play(std::string(kNodeA) + "title: X\n---\nx1\n<<exit>>\nnever\n===\n");
    EXPECT_EQ(Lines(), (Events{"a1", "x1"}));
    EXPECT_TRUE(exited);
    EXPECT_TRUE(snapshot);
    EXPECT_EQ(runner.GetExecutionState(), ExecutionState::WaitingForContinue);
}

TEST_F(PushPop, ThePoppedStateKeepsThePendingOptions) {
    // The link is pending when the push happens; it is offered at A's end after the pop.
    Play(
        "title: A\n---\n[[Go|B]]\n<<pushNetwork X>>\na2\n===\n"
        "title: X\n---\nx1\n===\ntitle: B\n---\nb1\n===\n");
    EXPECT_EQ(presenter.events.back(), "options: [Go]");
    // Index 0 is Go, the only option, and it leads to B. The callback is still there because no
    // onOptions hook was set to take it.
    presenter.pendingSelect(0);
    EXPECT_EQ(Lines(), (Events{"x1", "a2", "b1"}));
}

TEST_F(PushPop, APushToAMissingNodeChangesNothing) {
    Load("title: A\n---\n<<probe>>\nafter\n===\n");
    std::string error;
    // Starts as true so that the check below fails if the handler never ran.
    bool pushed = true;
    runner.AddCommandHandler("probe", [&](const std::vector<std::string>&) {
        pushed = runner.GetDialogue().DV_PushNetwork("Missing", &error).has_value();
    });
    runner.StartDialogue("A");
    EXPECT_FALSE(pushed);
    EXPECT_EQ(error, "no node named 'Missing'");
    EXPECT_EQ(Lines(), (Events{"after"}));
}

TEST_F(PushPop, CloneSharesTheOptionsListButCopiesTheStack) {
    State state;
    state.currentNodeName = "A";
    state.programCounter = 4;
    state.stack = {Value(1), Value("two")};
    State clone = state.DV_Clone();
    EXPECT_EQ(clone.currentOptions, state.currentOptions);
    // Changes the original after cloning; a clone that shared the stack would now show three
    // values.
    state.stack.push_back(Value(3));
    EXPECT_EQ(clone.stack, (std::vector<Value>{Value(1), Value("two")}));
    State restored;
    restored.DV_RestoreState(clone);
    EXPECT_EQ(restored.currentNodeName, "A");
    EXPECT_EQ(restored.programCounter, 4);
    EXPECT_EQ(restored.currentOptions, state.currentOptions);
}

TEST_F(PushPop, APopFromOutsideTheLoopRunsOnAtOnce) {
    // A blocking command that completes later holds the machine inside X; popping from the
    // game's own frame (outside any handler) returns to A after the push, and the completion
    // that X waited for is stale afterwards.
    Load("title: A\n---\n<<pushNetwork X>>\na2\n===\ntitle: X\n---\n<<hold>>\nx2\n===\n");
    Completion held;
    // The handlers are registered by hand instead of through Play, so no completion hook pops and
    // the call to Pop below is the only one.
    runner.AddCommandHandler("pushNetwork", [this](const std::vector<std::string>& parameters) {
        snapshot = runner.GetDialogue().DV_PushNetwork(parameters.at(0));
    });
    runner.AddCommandHandler("hold", [&](const std::vector<std::string>&, Completion done) { held = done; });
    runner.StartDialogue("A");
    EXPECT_EQ(runner.CurrentNodeName(), "X");
    Pop();
    EXPECT_EQ(Lines(), (Events{"a2"}));
    // The machine left X with the pop, so this late call must not move it; x2 never appears.
    held();
    EXPECT_EQ(Lines(), (Events{"a2"}));
}

}  // namespace
}  // namespace dialogue::testing
