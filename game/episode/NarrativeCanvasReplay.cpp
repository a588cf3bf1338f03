// NarrativeCanvas: replaying a recording. The presenter asks at every line and option set
// whether the replay takes it; a line that leaves the recorded path asks for a reset,
// which the next frame carries out: the recording is cut to the steps that matched,
// written, and replayed from the start.
#include <algorithm>

#include "game/avatars/SceneSkinManager.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/NarrativeVarsRAM.h"

const NarrativeCanvas::RuntimeSaveItem* NarrativeCanvas::RuntimeProgress_CheckPlayingLine(
    const std::string& id) const {
    const RuntimeSaveItem* step = runtimePlayback ? runtimePlayback->GetCurrentStep() : nullptr;
    return step && step->id == id ? step : nullptr;
}

bool NarrativeCanvas::RuntimeProgress_IsPlayingLine(const std::string& id, const std::string&,
                                                    const std::vector<std::string>&,
                                                    const dialogue::Completion& done) {
    if (!runtimePlayback) return false;
    const RuntimeSaveItem* step = runtimePlayback->GetNextStep();
    // The last recorded step is shown as it was, so the player sees where they left off.
    if (!step || !runtimePlayback->HasStep()) {
        StopPlayback();
        return false;
    }
    if (step->id != id) {
        runtimeProgressQueryReset = runtimePlayback->progressID;  // keeps the steps before this one
        StopPlayback();
        return false;
    }
    if (done) done();
    return true;
}

bool NarrativeCanvas::RuntimeProgress_IsPlayingOptions(const std::vector<dialogue::Option>& options,
                                                       const dialogue::OptionSelect& onSelect) {
    if (!runtimePlayback) return false;
    const RuntimeSaveItem* step = runtimePlayback->GetNextStep();
    const bool matches = step && step->option >= 0 && step->option < static_cast<int>(options.size()) &&
                         options[step->option].line.id == step->id;
    if (!matches) {
        StopPlayback();
        return false;
    }
    if (runtimeSave) runtimeSave->VM.push_back(*step);
    StartRoutine(CR_SelectRecordedOption(onSelect, options[step->option].id));
    if (!runtimePlayback->HasStep()) StopPlayback();
    return true;
}

engine::Routine NarrativeCanvas::CR_SelectRecordedOption(dialogue::OptionSelect onSelect, int optionId) {
    co_await engine::EndOfFrame();
    onSelect(optionId);
}

bool NarrativeCanvas::RuntimeProgress_IsPlaying(const dialogue::Completion& done, const std::string&) {
    if (!runtimePlayback) return false;
    if (done) done();
    return true;
}

void NarrativeCanvas::StopPlayback() {
    if (!runtimePlayback) return;
    ScreenLoader::FadeOut();
    TransitionFX::Stop();
    runtimePlayback.reset();
}

void NarrativeCanvas::RuntimeProgress_ResetToStep(int steps, bool save) {
    runtimeProgressQueryReset = -1;
    auto kept = runtimeSave ? RuntimeSave::FromJSON(runtimeSave->GetJSON()) : std::nullopt;
    if (!kept) kept.emplace();
    kept->VM.resize(std::clamp(steps, 0, static_cast<int>(kept->VM.size())));
    runtimePlayback = std::make_shared<RuntimeSave>(*kept);
    if (save) {
        runtimeSave = std::make_shared<RuntimeSave>(std::move(*kept));
        RuntimeProgress_Save(GetAutoSaveName());
    }
    SceneSkinManager::Reset();
    RuntimeProgress_Restart();
}

void NarrativeCanvas::RuntimeProgress_Restart() {
    runtimeProgressQueryReset = -1;
    ClearStage();
    if (varsRAM) {
        varsRAM->HideDebugView();
        varsRAM->Reset();
    }
    ResetRunner();
    _restarting = true;
    StartStep();
}

bool NarrativeCanvas::RuntimeProgress_OnUpdate() {
    if (runtimeProgressQueryReset <= 0) return true;
    const int request = runtimeProgressQueryReset;
    StopAllRoutines();
    RuntimeProgress_ResetToStep(request - 1, true);
    return false;
}
