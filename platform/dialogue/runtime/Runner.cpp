/*
 * Connects the game to the dialogue machine: registrations go into the library and vocabulary, and
 * running, stopping and state queries are passed on to the machine. The machine and the text
 * provider hold a reference back to the runner, through which they reach the shared tables and the
 * game's wiring. A presenter and a storage must be set before a dialogue can start. Refused
 * registrations are logged and leave the earlier ones in place.
 */
#include "dialogue/runtime/Runner.h"

#include "dialogue/runtime/internal/Library.h"
#include "dialogue/runtime/internal/LineTextProvider.h"
#include "dialogue/runtime/internal/Vocabulary.h"

namespace dialogue {

Runner::Runner()
    : library(std::make_unique<detail::Library>()),
      vocabulary(std::make_unique<detail::Vocabulary>()),
      textProvider(std::make_unique<detail::LineTextProvider>(*this)),
      dialogue(std::make_unique<Dialogue>(*this)) {}

// Defined here because the header only forward-declares some of the owned types, and unique_ptr
// needs them complete to delete them.
Runner::~Runner() = default;

void Runner::Log(LogLevel level, const std::string& message) const {
    if (log) log(level, message);
}

bool Runner::AddProgram(const CompiledProgramAsset& asset, std::string* error) {
    std::string why;
    if (library->Add(asset, &why)) return true;
    Log(LogLevel::Warning, "the program was not added: " + why);
    if (error) *error = why;
    return false;
}

bool Runner::AddCommandHandler(const std::string& name, BlockingCommandHandler handler) {
    // An empty handler becomes an entry with neither kind set, which AddCommand refuses.
    return AddCommand(name, handler ? detail::CommandEntry{std::move(handler), {}} : detail::CommandEntry{});
}

bool Runner::AddCommandHandler(const std::string& name, CommandHandler handler) {
    return AddCommand(name, handler ? detail::CommandEntry{{}, std::move(handler)} : detail::CommandEntry{});
}

// Both handler kinds share one name table, so a name taken by a blocking handler is refused for a
// plain one too. emplace keeps the existing entry.
bool Runner::AddCommand(const std::string& name, detail::CommandEntry entry) {
    bool valid = entry.blocking || entry.nonBlocking;
    if (!valid ||
        !vocabulary->commands.emplace(name, std::make_shared<const detail::CommandEntry>(std::move(entry)))
             .second) {
        Log(LogLevel::Warning, "command " + name + " is already registered (or has no handler); ignored");
        return false;
    }
    return true;
}

bool Runner::AddFunction(const std::string& name, int parameterCount, Function function) {
    if (!function || parameterCount < -1 ||
        !vocabulary->functions
             .emplace(name, std::make_shared<const detail::FunctionEntry>(
                                detail::FunctionEntry{parameterCount, std::move(function)}))
             .second) {
        Log(LogLevel::Warning, "function " + name + " is already registered (or is invalid); ignored");
        return false;
    }
    return true;
}

bool Runner::StartDialogue(const std::string& node) {
    if (!presenter || !storage) {
        Log(LogLevel::Warning,
            std::string("StartDialogue needs a ") + (presenter ? "variable storage" : "presenter"));
        return false;
    }
    // Exceptions thrown by game code during the run end here and become a runtime error, so the
    // caller sees only false.
    try {
        return dialogue->Start(node);
    } catch (const std::exception& e) {
        dialogue->Fail(std::string("the game side threw: ") + e.what());
    } catch (...) {
        dialogue->Fail("the game side threw");
    }
    return false;
}

void Runner::ResetAll() {
    // The machine is reset first, while the programs and vocabulary it works with still exist. The
    // two tables are then emptied in place, so the objects themselves stay.
    dialogue->Reset();
    *library = detail::Library{};
    *vocabulary = detail::Vocabulary{};
    if (storage) storage->ResetToDefaults();
}

void Runner::ReportError(const std::string& message) {
    // With no run to stop, the message is only logged and onError is not called.
    if (dialogue->GetExecutionState() == ExecutionState::Stopped) {
        Log(LogLevel::Warning, "error with no dialogue running: " + message);
        return;
    }
    dialogue->Fail(message);
}

std::string Runner::CurrentNodeName() const {
    return dialogue->state.currentNodeName;
}
bool Runner::IsRunning() const {
    return dialogue->GetExecutionState() != ExecutionState::Stopped;
}
ExecutionState Runner::GetExecutionState() const {
    return dialogue->GetExecutionState();
}
bool Runner::HasNode(const std::string& name) const {
    return library->FindNode(name) != nullptr;
}
std::vector<std::string> Runner::NodeNames() const {
    return library->NodeNames();
}
TextProvider& Runner::GetTextProvider() {
    return *textProvider;
}
Dialogue& Runner::GetDialogue() {
    return *dialogue;
}

}  // namespace dialogue
