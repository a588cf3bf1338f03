#pragma once
// Shared by the dialogue tests: compiling in place, a presenter that records what it is given
// and lets each test script its answers, and a storage that counts its reads.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "dialogue/compiler/Compiler.h"
#include "dialogue/runtime/MemoryVariableStorage.h"
#include "dialogue/runtime/Runner.h"

namespace dialogue::testing {

inline CompiledProgramAsset CompileOrFail(std::string_view source, std::string_view fileName = "t.dlg") {
    std::vector<Diagnostic> diagnostics;
    std::optional<CompiledProgramAsset> asset = CompileToAsset(
        {SourceFile{std::string(fileName), std::string(source)}}, QuoteRule::Exact, &diagnostics);
    for (const Diagnostic& diagnostic : diagnostics) ADD_FAILURE() << diagnostic.ToString();
    return asset.value_or(CompiledProgramAsset{});
}

// Records every call as a line of text. By default lines and commands continue at once and
// option sets wait; a test sets the hooks to answer otherwise.
class RecordingPresenter : public Presenter {
public:
    std::vector<std::string> events;
    TextProvider* provider = nullptr;

    std::function<Result(const Line&, Completion)> onLine;                    // default: Continue
    std::function<void(const std::vector<Option>&, OptionSelect)> onOptions;  // default: keep for later
    std::function<Result(const Command&, Completion)> onCommand;              // default: Continue
    std::function<void()> onDialogueComplete;

    std::deque<Completion> pendingCompletions;
    std::vector<Option> lastOptions;
    OptionSelect pendingSelect;

    void DialogueStarted() override { events.push_back("started"); }
    Result RunLine(const Line& line, TextProvider& text, Completion done) override {
        provider = &text;
        events.push_back("line: " + text.GetText(line).value_or("<none>"));
        return onLine ? onLine(line, std::move(done)) : Result::Continue;
    }
    void RunOptions(const std::vector<Option>& options, TextProvider& text, OptionSelect select) override {
        provider = &text;
        std::string shown = "options:";
        for (const Option& option : options)
            shown += " [" + text.GetText(option.line).value_or("<none>") + "]";
        events.push_back(shown);
        lastOptions = options;
        if (onOptions) {
            onOptions(options, std::move(select));
        } else {
            pendingSelect = std::move(select);
        }
    }
    Result RunCommand(const Command& command, Completion done) override {
        events.push_back("command: " + command.text);
        return onCommand ? onCommand(command, std::move(done)) : Result::Continue;
    }
    void NodeComplete(const std::string& node) override { events.push_back("node complete: " + node); }
    void DialogueComplete() override {
        events.push_back("dialogue complete");
        if (onDialogueComplete) onDialogueComplete();
    }
};

class CountingStorage : public MemoryVariableStorage {
public:
    std::vector<std::string> reads;   // GetValue calls, in order
    std::vector<std::string> probes;  // TryGetValue calls
    int resets = 0;

    Value GetValue(const std::string& name) override {
        reads.push_back(name);
        return MemoryVariableStorage::GetValue(name);
    }
    bool TryGetValue(const std::string& name, Value& out) override {
        probes.push_back(name);
        return MemoryVariableStorage::TryGetValue(name, out);
    }
    void ResetToDefaults() override { ++resets; }
};

// A runner wired to a recording presenter and a counting storage, with errors collected.
struct RunnerFixture : ::testing::Test {
    Runner runner;
    RecordingPresenter presenter;
    CountingStorage storage;
    std::vector<std::string> errors;

    RunnerFixture() {
        runner.presenter = &presenter;
        runner.storage = &storage;
        runner.onError = [this](const std::string& message) { errors.push_back(message); };
    }

    void Load(std::string_view source, std::string_view fileName = "t.dlg") {
        std::string error;
        ASSERT_TRUE(runner.AddProgram(CompileOrFail(source, fileName), &error)) << error;
    }
};

}  // namespace dialogue::testing
