// A 5,000-line episode-like script: compiling it, loading its asset, and running it to the end
// with a presenter that continues at once and always takes the first option.
#include <benchmark/benchmark.h>

#include "dialogue/compiler/Compiler.h"
#include "dialogue/runtime/MemoryVariableStorage.h"
#include "dialogue/runtime/Runner.h"

namespace {

// Generates one script text and measures three stages of its life apart: compiling the source,
// reading the serialized asset into a runner, and running the dialogue. The last two get their
// input from CompiledScript before their loops start, so compiling is not in their times.
// NullPresenter answers every callback before returning, which lets a whole dialogue finish inside
// one StartDialogue call.
constexpr int kSourceLines = 5000;

// Blocks of 10 source lines: speaker lines (one with inline expressions), a variable change, a
// command, a condition, and a two-option set.
std::string MakeScript() {
    std::string script = "title: S01_E001\n---\n";
    int lines = 2;
    // The header counts as 2 lines and each block adds 10. The last block starts at 4,982, giving
    // 499 blocks and 4,992 lines; the closing marker makes 4,993.
    for (int block = 0; lines + 10 <= kSourceLines - 1; ++block, lines += 10) {
        std::string n = std::to_string(block);
        script += "anna_happy: Welcome to the villa, this is line " + n + ".\n";
        script += "leo: You have {$gems} gems and {$gems * 2} hearts.\n";
        script += "<<set $gems += 1>>\n";
        script += "<<scene beach_" + n + " day>>\n";
        // The increment above runs first, so with $gems starting at 0, blocks 0 to 2 skip the
        // narrator line and block 3, where $gems is 4, is the first to show it.
        script += "<<if $gems > 3 and $mood is \"calm\">>\n";
        script += "Narrator text with some length to it, block " + n + ".\n";
        script += "<<endif>>\n";
        script += "-> me: Sure thing.\n";
        script += "    anna: Great!\n";
        script += "-> me: No way.\n";
    }
    return script + "===\n";
}

class NullPresenter : public dialogue::Presenter {
public:
    int64_t lines = 0;
    dialogue::Result RunLine(const dialogue::Line&, dialogue::TextProvider&, dialogue::Completion) override {
        ++lines;
        return dialogue::Result::Continue;
    }
    void RunOptions(const std::vector<dialogue::Option>&, dialogue::TextProvider&,
                    dialogue::OptionSelect select) override {
        // Option 0 is "Sure thing.", so the reply nested under it is run as well.
        select(0);
    }
};

void BM_CompileScript(benchmark::State& state) {
    std::string script = MakeScript();
    for (auto _ : state) {
        dialogue::CompileResult result = dialogue::Compile(script, "Narrative_S01_E001.dlg");
        benchmark::DoNotOptimize(result);
        if (!result.program) state.SkipWithError("the script does not compile");
    }
    state.counters["source_lines"] = kSourceLines;
    state.counters["source_lines_per_second"] =
        benchmark::Counter(kSourceLines, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CompileScript)->Unit(benchmark::kMillisecond);

dialogue::CompiledProgramAsset CompiledScript() {
    // A script that fails to compile gives an empty asset here instead of an exception from
    // reading an absent value.
    return dialogue::CompileToAsset({{"Narrative_S01_E001.dlg", MakeScript()}}, dialogue::QuoteRule::Exact,
                                    nullptr)
        .value_or(dialogue::CompiledProgramAsset{});
}

void BM_LoadAsset(benchmark::State& state) {
    std::string bytes = dialogue::WriteAsset(CompiledScript());
    for (auto _ : state) {
        // A new runner each pass means the program is always added to an empty one; making the
        // runner is part of the measured time.
        dialogue::Runner runner;
        std::optional<dialogue::CompiledProgramAsset> asset = dialogue::ReadAsset(bytes, nullptr);
        if (!asset || !runner.AddProgram(*asset)) state.SkipWithError("the asset does not load");
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
    state.counters["asset_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_LoadAsset)->Unit(benchmark::kMillisecond);

void BM_RunScript(benchmark::State& state) {
    dialogue::Runner runner;
    dialogue::MemoryVariableStorage storage;
    NullPresenter presenter;
    runner.presenter = &presenter;
    runner.storage = &storage;
    runner.AddProgram(CompiledScript());
    for (auto _ : state) {
        // A run leaves $gems at 499. Without this reset the next run would also show the narrator
        // line in blocks 0 to 2 and do different work.
        storage.SetValue("$gems", 0);
        storage.SetValue("$mood", "calm");
        runner.StartDialogue("S01_E001");
        if (runner.IsRunning()) state.SkipWithError("the dialogue did not run to the end");
    }
    state.SetItemsProcessed(presenter.lines);  // items per second = lines per second
    // The presenter counts lines over all iterations, so the division gives the lines of one run.
    state.counters["lines_per_run"] = static_cast<double>(presenter.lines) / state.iterations();
}
BENCHMARK(BM_RunScript)->Unit(benchmark::kMillisecond);

}  // namespace
