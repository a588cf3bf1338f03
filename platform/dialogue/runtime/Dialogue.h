#pragma once
// The dialogue machine behind the Runner: an explicit state machine (Stopped, Running,
// WaitingForContinue, WaitingOnOptionSelection) that runs one node's instructions in an
// iterative loop. Its State is {node name, program counter, pending options, value stack}; pc is
// the index of the instruction being run and moves on by 1 after every instruction.
//
// The episode player pushes and pops this state to visit another node and come back:
//   DV_PushNetwork(node): snapshot = DV_Clone(state); switch to node; pc -= 1 (so the step after
//                         the running instruction lands on the node's first instruction).
//   DV_PopNetwork(snap):  switch to the snapshot's node; DV_RestoreState; Running. The step after
//                         the running instruction lands after the pushNetwork command.
// Both are meant for command handlers and DialogueComplete, inside the runner's loop. Called from
// outside it, they also take that step and run the machine at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "dialogue/program/Program.h"
#include "dialogue/runtime/Presenter.h"

namespace dialogue {

class Runner;

struct PendingOption {
    Line line;
    std::string destination;
};

struct State {
    std::string currentNodeName;
    int programCounter = 0;
    std::shared_ptr<std::vector<PendingOption>> currentOptions =
        std::make_shared<std::vector<PendingOption>>();
    std::vector<Value> stack;

    // Same name and counter, the same options list (shared), a new stack of the same values.
    State DV_Clone() const;
    // Takes name, counter, stack and options list from source.
    void DV_RestoreState(const State& source);
};

struct DV_Snapshot {
    State state;
};

enum class ExecutionState { Stopped, WaitingOnOptionSelection, WaitingForContinue, Running };

class Dialogue {
public:
    explicit Dialogue(Runner& runner);
    ~Dialogue();
    Dialogue(const Dialogue&) = delete;
    Dialogue& operator=(const Dialogue&) = delete;

    ExecutionState GetExecutionState() const { return exec; }
    State GetState() const { return state; }  // a copy; the machine may replace its own at any time

    // None, with nothing changed, when the node does not exist.
    std::optional<DV_Snapshot> DV_PushNetwork(const std::string& node, std::string* error = nullptr);
    // False, with nothing changed, when the snapshot's node no longer exists.
    bool DV_PopNetwork(const DV_Snapshot& snapshot, std::string* error = nullptr);

private:
    friend class Runner;
    struct Anchor {
        Dialogue* machine;
    };

    Runner& runner;
    State state;
    std::shared_ptr<const Node> node;  // keeps the code alive even if the runner is reset meanwhile
    ExecutionState exec = ExecutionState::Stopped;
    bool inLoop = false;
    // Each dispatch that may wait gets a ticket; only the awaited ticket's completion counts.
    uint64_t nextTicket = 1;
    uint64_t awaitedTicket = 0;
    uint64_t dispatchTicket = 0;  // the ticket whose dispatching call is on the stack
    bool completedInDispatch = false;
    // Moves on whenever the run is replaced (start, reset, error), so that code returning from
    // a handler knows not to touch the machine.
    uint64_t runEpoch = 0;
    std::unordered_map<std::string, int> visits;
    std::shared_ptr<Anchor> anchor;  // completions hold it weakly, so they go quiet with the machine

    bool Start(const std::string& nodeName);
    void Reset();
    void Fail(const std::string& message);
    bool SetNode(const std::string& name, std::string* error);
    void StepAndRunIfOutside();
    void RunLoop();
    void Resume();

    // Instructions (Instructions.cpp).
    void Execute(const Instruction& instruction);
    bool Pop(Value& out);
    bool PopTexts(int count, std::vector<std::string>& out);
    void JumpToLabel(const std::string& label);
    void RunStop();
    void RunNode();
    void CallFunction(const Instruction& instruction);
    void ShowOptions(const Instruction& instruction);

    // Dispatch and completion (Dispatch.cpp).
    void DispatchLine(Line line);
    void DispatchCommand(const std::string& text);
    uint64_t BeginDispatch();
    void EndDispatch(uint64_t epoch, bool goOn);
    Completion MakeCompletion(uint64_t ticket);
    OptionSelect MakeSelect(uint64_t ticket);
    void OnCompletion(uint64_t ticket);
    void OnSelect(uint64_t ticket, int id);
};

}  // namespace dialogue
