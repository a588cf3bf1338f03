// Plays a dialogue in the terminal: "line: TEXT", "option: TEXT", "command: TEXT" and "stop",
// one per line; every command continues at once; choices come from --select.
#include <cstdio>

#include "Commands.h"
#include "Files.h"
#include "dialogue/compiler/Compiler.h"
#include "dialogue/runtime/MemoryVariableStorage.h"
#include "dialogue/runtime/Runner.h"

namespace tool {
namespace {

void Print(const std::string& kind, const std::string& text) {
    std::printf("%s: %s\n", kind.c_str(), text.c_str());
}
void PrintError(const std::string& message) {
    std::fprintf(stderr, "error: %s\n", message.c_str());
}

// Prints what the runner hands over and answers at once, so nothing here waits for a user. Run
// reads the two public flags after the dialogue has stopped to choose the exit status, which is
// why the presenter has to outlive StartDialogue.
class TerminalPresenter : public dialogue::Presenter {
public:
    TerminalPresenter(dialogue::Runner& runner, std::vector<int> selections)
        : runner(runner), selections(std::move(selections)) {}

    bool completed = false;
    bool ranOutOfSelections = false;

    dialogue::Result RunLine(const dialogue::Line& line, dialogue::TextProvider& text,
                             dialogue::Completion) override {
        // A line without text is still printed, as "line: " with nothing after it, so the output
        // keeps one entry per event.
        Print("line", text.GetText(line).value_or(""));
        return dialogue::Result::Continue;
    }

    void RunOptions(const std::vector<dialogue::Option>& options, dialogue::TextProvider& text,
                    dialogue::OptionSelect select) override {
        for (const dialogue::Option& option : options)
            Print("option", text.GetText(option.line).value_or(""));
        // Checked after the options are printed, so a run that stops here still shows what could
        // have been chosen. Returning without calling select gives the runner no choice, and the
        // flag makes Run answer 3.
        if (next >= selections.size()) {
            ranOutOfSelections = true;
            return;
        }
        int choice = selections[next++];
        // Selections count from 1 and select takes an index from 0: with three options, 1 to 3
        // pass and become 0 to 2, while 0 and 4 are reported as errors. The selection is used up
        // either way, as next has already moved on.
        if (choice < 1 || choice > static_cast<int>(options.size())) {
            runner.ReportError("selection " + std::to_string(choice) + " is not among the " +
                               std::to_string(options.size()) + " options");
            return;
        }
        select(choice - 1);
    }

    dialogue::Result RunCommand(const dialogue::Command& command, dialogue::Completion) override {
        Print("command", command.text);
        return dialogue::Result::Continue;
    }

    void DialogueComplete() override {
        std::printf("stop\n");
        completed = true;
    }

private:
    dialogue::Runner& runner;
    std::vector<int> selections;
    size_t next = 0;
};

// "$name=VALUE": a number, true/false, or else a text.
bool ApplySetting(const std::string& setting, dialogue::VariableStorage& storage) {
    size_t equals = setting.find('=');
    // The name keeps its "$" and needs at least one character after it: "$=5" has its "=" at 1 and
    // is refused, "$a=5" has it at 2 and passes. Only the first "=" splits, so "$a=b=c" sets "$a"
    // to the text "b=c".
    if (equals == std::string::npos || equals < 2 || setting[0] != '$') return false;
    std::string name = setting.substr(0, equals);
    std::string text = setting.substr(equals + 1);
    if (text == "true" || text == "false") {
        storage.SetValue(name, text == "true");
    } else if (std::optional<float> number = dialogue::ParseNumber(text)) {
        storage.SetValue(name, *number);
    } else {
        storage.SetValue(name, text);
    }
    return true;
}

std::optional<dialogue::CompiledProgramAsset> Load(const std::string& path) {
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes) {
        PrintError("cannot read " + path);
        return std::nullopt;
    }
    // The content decides, not the file extension. No reason is asked for on failure, because
    // bytes that are not an asset are simply tried as script source next.
    if (std::optional<dialogue::CompiledProgramAsset> asset = dialogue::ReadAsset(*bytes, nullptr))
        return asset;
    std::vector<dialogue::Diagnostic> diagnostics;
    std::optional<dialogue::CompiledProgramAsset> asset =
        dialogue::CompileToAsset({{path, std::move(*bytes)}}, dialogue::QuoteRule::Exact, &diagnostics);
    // Printed even when an asset came out, unlike in Compile, where a successful compile shows
    // none.
    for (const dialogue::Diagnostic& diagnostic : diagnostics) PrintError(diagnostic.ToString());
    return asset;
}

}  // namespace

int Run(const RunOptions& options) {
    std::optional<dialogue::CompiledProgramAsset> asset = Load(options.file);
    if (!asset) return 1;
    dialogue::Runner runner;
    std::string error;
    if (!runner.AddProgram(*asset, &error)) {
        PrintError(error);
        return 1;
    }
    dialogue::MemoryVariableStorage storage;
    for (const std::string& setting : options.settings) {
        if (!ApplySetting(setting, storage)) {
            PrintError("--set expects '$name=VALUE', not '" + setting + "'");
            return 1;
        }
    }
    TerminalPresenter presenter(runner, options.selections);
    bool failed = false;
    runner.presenter = &presenter;
    runner.storage = &storage;
    runner.onError = [&](const std::string& message) {
        failed = true;
        PrintError(message);
    };
    runner.AddFunction("assert", 1, [&](const std::vector<dialogue::Value>& arguments) {
        if (!arguments[0].AsBool()) runner.ReportError("assertion failed");
        return dialogue::Value();
    });
    std::string start = options.start;
    if (start.empty()) {
        // Guards the front() below, which must not be called on an empty list.
        if (runner.NodeNames().empty()) {
            PrintError("the script has no nodes");
            return 1;
        }
        start = runner.HasNode("Start") ? "Start" : runner.NodeNames().front();
    }
    runner.StartDialogue(start);
    std::fflush(stdout);
    // An error outranks the missing selection: a run that fails an assertion and then runs out of
    // selections answers 1, not 3.
    if (failed) return 1;
    if (presenter.ranOutOfSelections) return 3;
    return presenter.completed ? 0 : 1;
}

}  // namespace tool
