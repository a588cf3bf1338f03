// Compiles arbitrary text. A program that compiles must write an asset that reads back to the
// same program and the same bytes, and must run without harm (a scripted presenter picks the first option and
// resets the runner after a few hundred events, since scripts may loop through their nodes).
#include <cstdint>
#include <string_view>

#include "dialogue/compiler/Compiler.h"
#include "dialogue/runtime/MemoryVariableStorage.h"
#include "dialogue/runtime/Runner.h"

namespace {

class BoundedPresenter : public dialogue::Presenter {
public:
    explicit BoundedPresenter(dialogue::Runner& runner) : runner(runner) {}

    dialogue::Result RunLine(const dialogue::Line& line, dialogue::TextProvider& text,
                             dialogue::Completion) override {
        text.GetText(line);
        return Count();
    }
    void RunOptions(const std::vector<dialogue::Option>& options, dialogue::TextProvider& text,
                    dialogue::OptionSelect select) override {
        for (const dialogue::Option& option : options) text.GetText(option.line);
        Count();
        select(0);
    }
    void NodeComplete(const std::string&) override { Count(); }

private:
    dialogue::Runner& runner;
    int events = 0;

    dialogue::Result Count() {
        if (++events == 300) runner.ResetAll();
        return dialogue::Result::Continue;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<dialogue::CompiledProgramAsset> asset =
        dialogue::CompileToAsset({{"fuzz.dlg", std::string(text)}}, dialogue::QuoteRule::Exact, nullptr);
    if (!asset) return 0;
    std::string bytes = dialogue::WriteAsset(*asset);
    std::optional<dialogue::CompiledProgramAsset> again = dialogue::ReadAsset(bytes, nullptr);
    if (!again || *again != *asset || dialogue::WriteAsset(*again) != bytes) __builtin_trap();

    dialogue::Runner runner;
    dialogue::MemoryVariableStorage storage;
    BoundedPresenter presenter(runner);
    runner.presenter = &presenter;
    runner.storage = &storage;
    if (!runner.AddProgram(*again, nullptr)) __builtin_trap();
    if (!runner.NodeNames().empty()) runner.StartDialogue(runner.NodeNames().front());
    return 0;
}
