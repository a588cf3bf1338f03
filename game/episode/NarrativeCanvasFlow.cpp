// NarrativeCanvas: the script vocabulary's registration and the flow commands: waits, the
// end, the visit of another node (pushNetwork / popNetwork), quests and first-time tips.
#include <charconv>

#include "dialogue/runtime/Runner.h"
#include "game/core/ports/FirstTimeTips.h"
#include "game/core/ports/Port.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/rewards/Quest.h"

namespace {

std::optional<int> WholeNumber(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void NarrativeCanvas::AddBlockingCommand(const char* name, BlockingCommand command) {
    GetScriptRunner()->AddCommandHandler(
        name, [this, command](const std::vector<std::string>& p, dialogue::Completion done) {
            (this->*command)(p, std::move(done));
        });
}

void NarrativeCanvas::RegisterVocabulary() {
    dialogue::Runner* runner = GetScriptRunner();
    // The order of the vocabulary table; the other commands and functions join as the
    // stage, the cast, traits, outfits and the villa map are built.
    RegisterCommands_Stage();
    RegisterCommands_Closet();
    RegisterCommands_Couples();
    runner->AddCommandHandler("quest", [this](const std::vector<std::string>& p) { Command_CheckQuest(p); });
    runner->AddCommandHandler("FTUE", [this](const std::vector<std::string>& p) { Command_CheckFTUE(p); });
    runner->AddCommandHandler("cutscene",
                              [this](const std::vector<std::string>& p, dialogue::Completion done) {
                                  Command_CutScene(p, std::move(done));
                              });
    RegisterCommands_Traits();
    RegisterCommands_Misc();
    RegisterCommands_Options();
    RegisterCommands_Villa();
    RegisterCommands_Avatars();
    RegisterCommands_Flow();
    RegisterCommands_S5();
}

void NarrativeCanvas::RegisterCommands_Flow() {
    dialogue::Runner* runner = GetScriptRunner();
    runner->AddCommandHandler("delayMS",
                              [this](const std::vector<std::string>& p, dialogue::Completion done) {
                                  Command_Delay(p, std::move(done));
                              });
    runner->AddCommandHandler("exit", [this](const std::vector<std::string>& p, dialogue::Completion done) {
        Command_Exit(p, std::move(done));
    });
    runner->AddCommandHandler("pushNetwork",
                              [this](const std::vector<std::string>& p) { Command_PushNetwork(p); });
    runner->AddCommandHandler("popNetwork",
                              [this](const std::vector<std::string>& p) { Command_PopNetwork(p); });
}

void NarrativeCanvas::Command_CheckQuest(const std::vector<std::string>& parameters) {
    if (runtimePlayback) return;
    if (parameters.empty()) return GetScriptRunner()->ReportError("quest needs a category");
    Quest::OnEventAdd(Quest::GetCategoryFromString(parameters[0]), 1);
}

void NarrativeCanvas::Command_CheckFTUE(const std::vector<std::string>& parameters) {
    if (runtimePlayback) return;
    const std::optional<int> step = parameters.empty() ? std::nullopt : WholeNumber(parameters[0]);
    if (!step) return GetScriptRunner()->ReportError("FTUE needs a step number");
    Port<FirstTimeTips>::Get().ShowIfDue(*step);
}

void NarrativeCanvas::Command_Delay(const std::vector<std::string>& parameters, dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "delayMS")) return;
    const std::optional<int> milliseconds = parameters.empty() ? std::nullopt : WholeNumber(parameters[0]);
    const double seconds = milliseconds ? *milliseconds * 0.001 : 0.001;
    StartRoutine(CR_Delay(seconds, std::move(done)));
}

engine::Routine NarrativeCanvas::CR_Delay(double seconds, dialogue::Completion done) {
    co_await engine::WaitForSecondsRealtime(seconds);  // the time scale of fast mode does not shorten it
    done();
}

void NarrativeCanvas::Command_Exit(const std::vector<std::string>&, dialogue::Completion) {
    StartRoutine(CR_Exit());  // the dialogue stays paused: the episode is over
}

void NarrativeCanvas::Command_PushNetwork(const std::vector<std::string>& parameters) {
    dialogue::Runner* runner = GetScriptRunner();
    if (parameters.empty()) return runner->ReportError("pushNetwork needs a node");
    std::string error;
    // One level only: a second push replaces the held return point.
    auto snapshot = runner->GetDialogue().DV_PushNetwork(parameters[0], &error);
    if (!snapshot) return runner->ReportError("pushNetwork: " + error);
    network_snapshot = std::move(snapshot);
}

void NarrativeCanvas::Command_PopNetwork(const std::vector<std::string>&) {
    if (!network_snapshot) return;
    const dialogue::DV_Snapshot snapshot = std::move(*network_snapshot);
    network_snapshot.reset();
    dialogue::Runner* runner = GetScriptRunner();
    std::string error;
    if (!runner->GetDialogue().DV_PopNetwork(snapshot, &error)) runner->ReportError("popNetwork: " + error);
}

dialogue::Result NarrativeCanvas::RunCommand(const dialogue::Command&, dialogue::Completion) {
    return dialogue::Result::Continue;  // a command nobody handles has no effect
}

void NarrativeCanvas::NodeComplete(const std::string&) {}

void NarrativeCanvas::DialogueComplete() {
    dialogue::Runner* runner = GetScriptRunner();
    if (!runner) return;
    // The runner reports completion with its state cleared, so a held return point is
    // always taken: the node that pushed goes on after its pushNetwork.
    if (network_snapshot && runner->CurrentNodeName() != network_snapshot->state.currentNodeName) {
        Command_PopNetwork({});
        return;
    }
    StartRoutine(CR_Exit());
}
