#pragma once
// The dialogue runner: the one object the game drives. It owns the loaded programs (merged
// nodes, string table, declarations), the registered commands and functions, the text provider
// and the dialogue machine (Dialogue.h). The game wires in a presenter, a variable storage, the
// line-text hook and callbacks for errors and logging; a full reset keeps that wiring.
//
//   dialogue::Runner runner;
//   runner.presenter = &canvas;  runner.storage = &vars;
//   runner.onError = [](const std::string& m) { ... };
//   runner.AddProgram(asset);                                   // then the vocabulary:
//   runner.AddCommandHandler("delayMS", [](auto& params, dialogue::Completion done) { ... });
//   runner.AddCommandHandler("quest", [](const std::vector<std::string>& params) { ... });
//   runner.AddFunction("max2", 2, [](const std::vector<dialogue::Value>& a) { ... });
//   runner.StartDialogue("S01_E001");
//
// Everything runs on the caller's thread. The loop is iterative: completions called inside the
// presenter's or a handler's call let it go on in the same call, so a whole episode may run in
// one StartDialogue. Runtime errors (unknown node or function, wrong argument count, a value
// that is not a number, stack underflow) stop the dialogue without DialogueComplete and reach
// onError with the node and source line. No exception leaves the runner.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/program/Asset.h"
#include "dialogue/runtime/Dialogue.h"
#include "dialogue/runtime/Presenter.h"
#include "dialogue/runtime/VariableStorage.h"

namespace dialogue {

namespace detail {
class Library;
struct Vocabulary;
struct CommandEntry;
class LineTextProvider;
}  // namespace detail

// The command's words after its name (split at spaces and tabs; quotes are kept as written).
using BlockingCommandHandler = std::function<void(const std::vector<std::string>& parameters, Completion)>;
using CommandHandler = std::function<void(const std::vector<std::string>& parameters)>;
// Returns the function's result; a null Value stands for "nothing".
using Function = std::function<Value(const std::vector<Value>& arguments)>;

enum class LogLevel { Debug, Warning };

class Runner {
public:
    Runner();
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Wiring; ResetAll keeps all of it.
    Presenter* presenter = nullptr;
    VariableStorage* storage = nullptr;
    // (line, table text) → text. With it set, the runner does not fill "{i}" markers itself.
    std::function<std::string(const Line&, const std::string& tableText)> OverrideTextForLine;
    std::function<void(const std::string& message)> onError;
    std::function<void(LogLevel, const std::string& message)> log;

    // Merges the asset's nodes, string table and declarations. A node name, line id or
    // declaration that is already loaded fails the whole add, which then merges nothing.
    bool AddProgram(const CompiledProgramAsset& asset, std::string* error = nullptr);

    // The first registration of a name wins; a later one is ignored (logged) and answers false.
    // A blocking handler must call its completion (now or later) for the dialogue to go on.
    bool AddCommandHandler(const std::string& name, BlockingCommandHandler handler);
    bool AddCommandHandler(const std::string& name, CommandHandler handler);
    // parameterCount: the exact number of arguments, or -1 for any number.
    bool AddFunction(const std::string& name, int parameterCount, Function function);

    // Runs the node from its first instruction, also when called from inside a handler or
    // DialogueComplete. False (after onError) when the node is missing; false (logged) when no
    // presenter or storage is set.
    bool StartDialogue(const std::string& node);

    // Full reset: stops without any presenter call (no DialogueComplete), makes every pending
    // completion and selection stale, forgets programs, commands, functions and visit counts,
    // and calls storage->ResetToDefaults(). From inside a handler, the loop ends when the
    // handler returns (unless the handler starts a dialogue again).
    void ResetAll();

    // Stops the running dialogue as a runtime error: onError gets the message with the node and
    // line, and DialogueComplete is not called. For handlers and functions that find the script
    // wrong.
    void ReportError(const std::string& message);

    std::string CurrentNodeName() const;  // "" when stopped
    bool IsRunning() const;               // anything but Stopped
    ExecutionState GetExecutionState() const;
    bool HasNode(const std::string& name) const;
    std::vector<std::string> NodeNames() const;  // in load order
    TextProvider& GetTextProvider();             // valid for the runner's lifetime
    Dialogue& GetDialogue();                     // for DV_PushNetwork and DV_PopNetwork

private:
    friend class Dialogue;
    friend class detail::LineTextProvider;

    std::unique_ptr<detail::Library> library;
    std::unique_ptr<detail::Vocabulary> vocabulary;
    std::unique_ptr<detail::LineTextProvider> textProvider;
    std::unique_ptr<Dialogue> dialogue;

    void Log(LogLevel level, const std::string& message) const;
    bool AddCommand(const std::string& name, detail::CommandEntry entry);
};

}  // namespace dialogue
