// Handing lines, options and commands to the game, and taking completions and selections back.
//
// Each dispatch that may wait gets a ticket, and only the awaited ticket's callback counts, so
// a callback fires at most once and callbacks from before a reset or restart are ignored. A
// callback made while its dispatching call is still on the stack is only recorded; the loop
// goes on when the call returns. A later one resumes the loop in the caller's stack.
#include "dialogue/runtime/Dialogue.h"
#include "dialogue/runtime/Runner.h"
#include "dialogue/runtime/internal/Vocabulary.h"

namespace dialogue {
namespace {

std::vector<std::string> SplitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

}  // namespace

uint64_t Dialogue::BeginDispatch() {
    uint64_t ticket = nextTicket++;
    awaitedTicket = ticket;
    dispatchTicket = ticket;
    completedInDispatch = false;
    return ticket;
}

// After the dispatching call returned; goOn when the game said to continue at once.
void Dialogue::EndDispatch(uint64_t epoch, bool goOn) {
    if (epoch != runEpoch) return;  // the call started anew, reset the runner or failed
    dispatchTicket = 0;
    if (completedInDispatch || goOn) {
        awaitedTicket = 0;  // a completion still to come is stale
        exec = ExecutionState::Running;
    } else if (exec == ExecutionState::Running) {
        exec = ExecutionState::WaitingForContinue;
    }
}

Completion Dialogue::MakeCompletion(uint64_t ticket) {
    return [weak = std::weak_ptr<Anchor>(anchor), ticket] {
        if (std::shared_ptr<Anchor> alive = weak.lock()) alive->machine->OnCompletion(ticket);
    };
}

OptionSelect Dialogue::MakeSelect(uint64_t ticket) {
    return [weak = std::weak_ptr<Anchor>(anchor), ticket](int id) {
        if (std::shared_ptr<Anchor> alive = weak.lock()) alive->machine->OnSelect(ticket, id);
    };
}

void Dialogue::OnCompletion(uint64_t ticket) {
    if (ticket != awaitedTicket) {
        runner.Log(LogLevel::Debug, "a stale completion was ignored");
        return;
    }
    awaitedTicket = 0;
    if (ticket == dispatchTicket) {
        completedInDispatch = true;
        return;
    }
    if (exec == ExecutionState::WaitingForContinue) Resume();
}

void Dialogue::OnSelect(uint64_t ticket, int id) {
    if (ticket != awaitedTicket || exec != ExecutionState::WaitingOnOptionSelection) {
        runner.Log(LogLevel::Debug, "a stale option selection was ignored");
        return;
    }
    std::vector<PendingOption>& options = *state.currentOptions;
    if (id < 0 || id >= static_cast<int>(options.size())) {
        runner.Log(LogLevel::Warning, "option " + std::to_string(id) + " is not in the set; ignored");
        return;
    }
    awaitedTicket = 0;
    state.stack.push_back(options[id].destination);
    state.currentOptions = std::make_shared<std::vector<PendingOption>>();
    if (ticket == dispatchTicket) {
        completedInDispatch = true;
        return;
    }
    Resume();
}

void Dialogue::DispatchLine(Line line) {
    uint64_t ticket = BeginDispatch();
    uint64_t epoch = runEpoch;
    Result result = runner.presenter->RunLine(line, runner.GetTextProvider(), MakeCompletion(ticket));
    EndDispatch(epoch, result == Result::Continue);
}

void Dialogue::DispatchCommand(const std::string& text) {
    std::vector<std::string> words = SplitWords(text);
    auto found =
        words.empty() ? runner.vocabulary->commands.end() : runner.vocabulary->commands.find(words[0]);
    if (found == runner.vocabulary->commands.end()) {
        uint64_t ticket = BeginDispatch();
        uint64_t epoch = runEpoch;
        Result result = runner.presenter->RunCommand(Command{text}, MakeCompletion(ticket));
        EndDispatch(epoch, result == Result::Continue);
        return;
    }
    std::shared_ptr<const detail::CommandEntry> entry = found->second;  // survives a reset inside
    std::vector<std::string> parameters(words.begin() + 1, words.end());
    uint64_t epoch = runEpoch;
    uint64_t ticket = entry->blocking ? BeginDispatch() : 0;
    try {
        if (entry->blocking) {
            entry->blocking(parameters, MakeCompletion(ticket));
        } else {
            entry->nonBlocking(parameters);
        }
    } catch (const std::exception& e) {
        runner.Log(LogLevel::Warning, "command " + words[0] + " threw: " + e.what());
        if (entry->blocking && epoch == runEpoch) completedInDispatch = true;
    } catch (...) {
        runner.Log(LogLevel::Warning, "command " + words[0] + " threw");
        if (entry->blocking && epoch == runEpoch) completedInDispatch = true;
    }
    if (entry->blocking) EndDispatch(epoch, false);
}

}  // namespace dialogue
