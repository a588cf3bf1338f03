// The machine's life: start, reset, failure, node switches, push and pop, and the loop.
#include "dialogue/runtime/Dialogue.h"

#include "dialogue/runtime/Runner.h"
#include "dialogue/runtime/internal/Library.h"

namespace dialogue {

// The copy shares the options list through its pointer. OnSelect puts a new list in place instead
// of clearing the old one, so a selection leaves the list held by a snapshot intact.
State State::DV_Clone() const {
    State copy;
    copy.currentNodeName = currentNodeName;
    copy.programCounter = programCounter;
    copy.currentOptions = currentOptions;
    copy.stack = stack;
    return copy;
}

void State::DV_RestoreState(const State& source) {
    currentNodeName = source.currentNodeName;
    programCounter = source.programCounter;
    stack = source.stack;
    currentOptions = source.currentOptions;
}

// The anchor holds a plain pointer to this machine, which stays right because the class cannot be
// copied. Completions lock the anchor before they use it.
Dialogue::Dialogue(Runner& owner) : runner(owner), anchor(std::make_shared<Anchor>(Anchor{this})) {}

Dialogue::~Dialogue() = default;

// Looks the node up before touching anything, so a failure leaves the machine as it was. On
// success the counter is 0 and the stack and options are empty; exec, the tickets and the epoch
// are left to the caller.
bool Dialogue::SetNode(const std::string& name, std::string* error) {
    std::shared_ptr<const Node> found = runner.library->FindNode(name);
    if (!found) {
        if (error) *error = "no node named '" + name + "'";
        return false;
    }
    state = State{};
    state.currentNodeName = name;
    node = std::move(found);
    return true;
}

bool Dialogue::Start(const std::string& nodeName) {
    std::string error;
    if (!SetNode(nodeName, &error)) {
        Fail("cannot start: " + error);
        return false;
    }
    ++runEpoch;
    // Tickets count up from 1, so 0 matches none and callbacks of the replaced run are ignored.
    awaitedTicket = 0;
    // Inside the loop, its step after the running instruction lands on instruction 0.
    if (inLoop) state.programCounter = -1;
    exec = ExecutionState::Running;
    uint64_t epoch = runEpoch;
    runner.presenter->DialogueStarted();
    // DialogueStarted may itself start or reset the machine; the changed epoch then keeps this
    // call from running a state that is no longer its own. Inside the loop, the outer RunLoop
    // carries on with the new state.
    if (epoch == runEpoch && !inLoop) RunLoop();
    return true;
}

// Stopping is enough to end a loop in progress, which tests exec before the next instruction.
// Visit counts are cleared here but survive Fail.
void Dialogue::Reset() {
    ++runEpoch;
    awaitedTicket = 0;
    exec = ExecutionState::Stopped;
    state = State{};
    node = nullptr;
    visits.clear();
}

void Dialogue::Fail(const std::string& message) {
    // The location has to be built before the node and state are wiped below. With a counter
    // outside the source lines, such as -1 right after a push, only the node name is given.
    std::string where;
    if (node && state.programCounter >= 0 &&
        state.programCounter < static_cast<int>(node->sourceLines.size())) {
        where =
            "node " + node->name + ", line " + std::to_string(node->sourceLines[state.programCounter]) + ": ";
    } else if (!state.currentNodeName.empty()) {
        where = "node " + state.currentNodeName + ": ";
    }
    ++runEpoch;
    awaitedTicket = 0;
    exec = ExecutionState::Stopped;
    state = State{};
    node = nullptr;
    // Comes last, with the machine already stopped, so nothing here overwrites a run that the
    // handler starts.
    if (runner.onError) runner.onError(where + message);
}

std::optional<DV_Snapshot> Dialogue::DV_PushNetwork(const std::string& nodeName, std::string* error) {
    // Taken before SetNode, which wipes the state.
    DV_Snapshot snapshot{state.DV_Clone()};
    if (!SetNode(nodeName, error)) return std::nullopt;
    state.programCounter -= 1;
    StepAndRunIfOutside();
    return snapshot;
}

bool Dialogue::DV_PopNetwork(const DV_Snapshot& snapshot, std::string* error) {
    if (!SetNode(snapshot.state.currentNodeName, error)) return false;
    // The restored counter is that of the instruction that was running at the push: pushed at 7,
    // the node goes on at 8 after the step.
    state.DV_RestoreState(snapshot.state);
    exec = ExecutionState::Running;
    StepAndRunIfOutside();
    return true;
}

void Dialogue::StepAndRunIfOutside() {
    // The loop takes the step itself; a second one here would skip an instruction.
    if (inLoop) return;
    // Whatever the machine waited for belongs to the state it just left.
    awaitedTicket = 0;
    exec = ExecutionState::Running;
    state.programCounter += 1;
    RunLoop();
}

// Takes no step, because the loop already moved the counter past the instruction that waited.
void Dialogue::Resume() {
    exec = ExecutionState::Running;
    if (!inLoop) RunLoop();
}

void Dialogue::RunLoop() {
    inLoop = true;
    try {
        while (exec == ExecutionState::Running) {
            // Tested before every instruction, since a handler may have removed either one during
            // the last.
            if (!runner.presenter || !runner.storage) {
                Fail("the presenter or the variable storage was removed while running");
                break;
            }
            std::shared_ptr<const Node> current = node;  // the code stays alive through a reset
            int pc = state.programCounter;
            if (!current || pc < 0 || pc >= static_cast<int>(current->code.size())) {
                RunStop();  // the compiler never lets code run off its end; a hand-made program might
            } else {
                Execute(current->code[pc]);
            }
            // On the state current now: a push, pop or start may have replaced it.
            state.programCounter += 1;
        }
    } catch (const std::exception& e) {
        // Cleared before Fail so that an error handler calling Start enters a new loop. Were it
        // still set, Start would leave the running to this loop, which is about to return.
        inLoop = false;
        Fail(std::string("the game side threw: ") + e.what());
        return;
    } catch (...) {
        inLoop = false;
        Fail("the game side threw");
        return;
    }
    inLoop = false;
}

}  // namespace dialogue
