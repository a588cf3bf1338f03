// What each instruction does (see Instruction.h for operands and stack effects).
#include "dialogue/runtime/Dialogue.h"
#include "dialogue/runtime/Runner.h"
#include "dialogue/runtime/internal/Library.h"
#include "dialogue/runtime/internal/Vocabulary.h"

namespace dialogue {

// Moves the top value into out. On an empty stack it ends the run through Fail and returns false
// with out unchanged, so callers return at once.
bool Dialogue::Pop(Value& out) {
    if (state.stack.empty()) {
        Fail("stack underflow");
        return false;
    }
    out = std::move(state.stack.back());
    state.stack.pop_back();
    return true;
}

// The top count values as texts, the earliest pushed first.
bool Dialogue::PopTexts(int count, std::vector<std::string>& out) {
    // Checked first, because stepping count places back from the end of a shorter stack would
    // leave the vector.
    if (static_cast<int>(state.stack.size()) < count) {
        Fail("stack underflow");
        return false;
    }
    // With the stack [a, b, c] and a count of 2, first stands at b: out gets b, then c, and the
    // stack keeps a.
    auto first = state.stack.end() - count;
    for (auto it = first; it != state.stack.end(); ++it) out.push_back(it->AsText());
    state.stack.erase(first, state.stack.end());
    return true;
}

void Dialogue::JumpToLabel(const std::string& label) {
    auto it = node->labels.find(label);
    if (it == node->labels.end()) {
        Fail("no label '" + label + "'");
        return;
    }
    // One short of the target, because the counter advances after the instruction: a label at 5
    // stores 4, and instruction 5 runs next.
    state.programCounter = it->second - 1;
}

// Ends the dialogue in a fixed order: count the visit, report the node complete, clear the
// machine, then report the dialogue complete.
void Dialogue::RunStop() {
    // A copy, because the presenter may replace state from inside NodeComplete.
    std::string finished = state.currentNodeName;
    if (!finished.empty()) visits[finished] += 1;
    uint64_t epoch = runEpoch;
    runner.presenter->NodeComplete(finished);
    // A changed epoch means the presenter reset or restarted the dialogue in that call; clearing
    // state now would wipe the new run.
    if (epoch != runEpoch) return;
    // Stopped and cleared before DialogueComplete, so a dialogue started from that callback is not
    // overwritten here.
    exec = ExecutionState::Stopped;
    state = State{};
    node = nullptr;
    awaitedTicket = 0;
    // It may pop a snapshot (Running again) or start anew; nothing is set after it.
    runner.presenter->DialogueComplete();
}

// Leaves the current node for the one named on top of the stack.
void Dialogue::RunNode() {
    Value target;
    if (!Pop(target)) return;
    std::string name = target.AsText();
    // Looked up before the current node is counted and reported complete, so an unknown name does
    // neither.
    if (!runner.library->FindNode(name)) {
        Fail("no node named '" + name + "'");
        return;
    }
    visits[state.currentNodeName] += 1;
    uint64_t epoch = runEpoch;
    runner.presenter->NodeComplete(state.currentNodeName);
    if (epoch != runEpoch) return;
    std::string error;
    if (!SetNode(name, &error)) {
        Fail(error);
        return;
    }
    // The advance from -1 makes instruction 0 of the new node the next one to run.
    state.programCounter = -1;
}

// Replaces the arguments on the stack with one result, which comes from the visit counts or from a
// registered function.
void Dialogue::CallFunction(const Instruction& instruction) {
    const std::string& name = instruction.text;
    if (static_cast<int>(state.stack.size()) < instruction.count) {
        Fail("stack underflow");
        return;
    }
    // Arguments keep their push order: with [a, b, c] and a count of 2 the function gets b, c, and
    // only a stays below the result.
    std::vector<Value> arguments(std::make_move_iterator(state.stack.end() - instruction.count),
                                 std::make_move_iterator(state.stack.end()));
    state.stack.resize(state.stack.size() - instruction.count);
    // Handled ahead of the vocabulary, so a function registered under either name is not reached
    // from a script.
    if (name == "visited" || name == "visited_count") {
        if (arguments.size() != 1) {
            Fail(name + " takes 1 argument, got " + std::to_string(arguments.size()));
            return;
        }
        // RunNode and RunStop add to the counts on leaving a node, so they do not yet include the
        // pass now running. A name with no entry counts as 0.
        auto it = visits.find(arguments[0].AsText());
        int count = it == visits.end() ? 0 : it->second;
        state.stack.push_back(name == "visited" ? Value(count > 0) : Value(count));
        return;
    }
    auto found = runner.vocabulary->functions.find(name);
    if (found == runner.vocabulary->functions.end()) {
        Fail("unknown function '" + name + "'");
        return;
    }
    // Holds a share of the entry, because the function may call ResetAll, which replaces the
    // vocabulary while the function is still running.
    std::shared_ptr<const detail::FunctionEntry> entry = found->second;
    // A negative parameterCount accepts any number of arguments.
    if (entry->parameterCount >= 0 && entry->parameterCount != instruction.count) {
        Fail(name + " takes " + std::to_string(entry->parameterCount) + " arguments, got " +
             std::to_string(instruction.count));
        return;
    }
    uint64_t epoch = runEpoch;
    // Stays a default Value if the function throws. It is pushed all the same, so the script goes
    // on with the one result it expects on the stack.
    Value result;
    try {
        result = entry->function(arguments);
    } catch (const std::exception& e) {
        runner.Log(LogLevel::Warning, "function " + name + " threw: " + e.what());
    } catch (...) {
        runner.Log(LogLevel::Warning, "function " + name + " threw");
    }
    if (epoch != runEpoch) return;  // the function reported an error or reset the runner
    state.stack.push_back(std::move(result));
}

// Turns the options gathered by AddOption into the set the presenter sees, then waits for a
// selection.
void Dialogue::ShowOptions(const Instruction& instruction) {
    std::shared_ptr<std::vector<PendingOption>> pending = state.currentOptions;
    if (pending->empty()) {
        // With nothing to choose from, the instruction either ends the dialogue or pushes its
        // text, which a following jump can pop as its target.
        if (instruction.text.empty()) {
            RunStop();
        } else {
            state.stack.push_back(instruction.text);
        }
        return;
    }
    std::vector<Option> options;
    for (size_t i = 0; i < pending->size(); ++i) {
        // The id is the position in pending, so options that AddOption dropped leave no gaps in
        // the numbering.
        options.push_back({(*pending)[i].line, static_cast<int>(i), (*pending)[i].destination});
    }
    // The waiting state and the ticket are set before the call, because the presenter may select
    // from inside RunOptions. The options vector is local, so a presenter that needs it later must
    // keep a copy.
    exec = ExecutionState::WaitingOnOptionSelection;
    uint64_t ticket = BeginDispatch();
    uint64_t epoch = runEpoch;
    runner.presenter->RunOptions(options, runner.GetTextProvider(), MakeSelect(ticket));
    EndDispatch(epoch, false);
}

// Carries out one instruction. Errors go through Fail, and each case then returns without further
// work on the stack.
void Dialogue::Execute(const Instruction& instruction) {
    switch (instruction.opcode) {
        case Opcode::JumpTo:
            JumpToLabel(instruction.text);
            return;
        case Opcode::Jump: {
            Value label;
            if (Pop(label)) JumpToLabel(label.AsText());
            return;
        }
        case Opcode::JumpIfFalse: {
            Value condition;
            // The condition is popped whether or not the jump is taken, so both paths continue
            // with the same stack depth.
            if (Pop(condition) && !condition.AsBool()) JumpToLabel(instruction.text);
            return;
        }
        case Opcode::PushText:
            state.stack.push_back(instruction.text);
            return;
        case Opcode::PushNumber:
            state.stack.push_back(instruction.number);
            return;
        case Opcode::PushFlag:
            state.stack.push_back(instruction.flag);
            return;
        case Opcode::PushNull:
            state.stack.push_back(Value());
            return;
        case Opcode::PushVariable: {
            Value value;
            // A declared variable that storage does not hold reads as its declared value, which is
            // not written to storage. An undeclared one goes through GetValue, where the game can
            // notice the read.
            const Value* declared = runner.library->FindDeclaration(instruction.text);
            if (!declared) {
                value = runner.storage->GetValue(instruction.text);
            } else if (!runner.storage->TryGetValue(instruction.text, value)) {
                value = *declared;
            }
            state.stack.push_back(std::move(value));
            return;
        }
        case Opcode::StoreVariable:
            if (state.stack.empty()) {
                Fail("stack underflow");
                return;
            }
            // The stored value stays on the stack for later use; a separate Pop drops it.
            runner.storage->SetValue(instruction.text, state.stack.back());
            return;
        case Opcode::Pop: {
            Value dropped;
            Pop(dropped);
            return;
        }
        case Opcode::Call:
            CallFunction(instruction);
            return;
        case Opcode::Op: {
            int count = OperandCount(instruction.op);
            if (static_cast<int>(state.stack.size()) < count) {
                Fail("stack underflow");
                return;
            }
            std::string error;
            // Apply reads its operands in place, so they are removed only after it succeeds. With
            // [1, 2, 3] and a two-operand operator it gets a pointer to 2 and leaves [1, result].
            std::optional<Value> result =
                Apply(instruction.op, &state.stack[state.stack.size() - count], &error);
            if (!result) {
                Fail(error);
                return;
            }
            state.stack.resize(state.stack.size() - count);
            state.stack.push_back(std::move(*result));
            return;
        }
        case Opcode::RunLine: {
            Line line{instruction.text, {}, instruction.tags};
            if (PopTexts(instruction.count, line.substitutions)) DispatchLine(std::move(line));
            return;
        }
        case Opcode::RunCommand:
            DispatchCommand(instruction.text);
            return;
        case Opcode::AddOption: {
            // The condition was pushed after the substitutions, so it must come off first.
            if (instruction.flag) {
                Value condition;
                if (!Pop(condition)) return;
                if (!condition.AsBool()) {
                    // A refused option still has to take its substitutions off the stack, or they
                    // would be left under the values of later instructions. With a count of 2, [a,
                    // b, false] becomes empty.
                    std::vector<std::string> dropped;
                    PopTexts(instruction.count, dropped);
                    return;
                }
            }
            PendingOption option{Line{instruction.text, {}, instruction.tags}, instruction.destination};
            if (PopTexts(instruction.count, option.line.substitutions)) {
                state.currentOptions->push_back(std::move(option));
            }
            return;
        }
        case Opcode::ShowOptions:
            ShowOptions(instruction);
            return;
        case Opcode::RunNode:
            RunNode();
            return;
        case Opcode::Stop:
            RunStop();
            return;
    }
}

}  // namespace dialogue
