/*
 * Lets a tester browse the steps the running episode has recorded, restart from one of them,
 * change its speed and variables, and save, upload or reload its progress. The handlers look the
 * canvas up afresh on each call, so the panel can outlive an episode and its buttons do nothing
 * without one. The chosen step is a number counted from 1 into the canvas's recorded list. That
 * list can grow or shrink at any time, so the number is checked against its present length before
 * use.
 */
#include "game/episode/debug/NarrativeDebugPanel.h"

#include "engine/math/Color.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"
#include "game/core/files/LocalFiles.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/ui/PopupInfo.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/debug/DebugVarChange.h"
#include "game/episode/debug/NarrativeVarsDebugView.h"
#include "game/online/FirebaseManager.h"

static const engine::ComponentRegistration<NarrativeDebugPanel> registration("NarrativeDebugPanel");

namespace {

constexpr engine::Color ToggleOn{0.8f, 0.8f, 1, 1};
constexpr engine::Color ToggleOff{1, 1, 1, 1};

std::string UpperOrUnknown(const std::string& text) {
    return text.empty() ? "?" : textcase::Upper(text);
}

// A line: the scene, its dress and the cast on stage, then the speaker in yellow and what
// they said up to the next colon; a line without a speaker in italics.
std::string DescribeLine(const NarrativeCanvas::RuntimeSaveItem& step) {
    // For the tag "Leo: Hello: 1" the colons stand at 3 and 10, so the speaker is "Leo" and the
    // six characters between them, trimmed, are "Hello". Without a second colon the count is npos
    // and the rest of the tag is taken.
    const NarrativeCanvas::RuntimeSceneItem scene = step.getScene();
    const std::size_t cast = step.groups ? step.groups->size() : 0;
    std::string text = "[ <size=18><color=lightblue>" + UpperOrUnknown(scene.scene) + " / " +
                       UpperOrUnknown(scene.dress) + " / " + std::to_string(cast) +
                       " Characters</color></size> ]\n";
    const std::size_t colon = step.tag.find(':');
    if (colon == std::string::npos) return text + "<i>" + step.tag + "</i>";
    const std::size_t next = step.tag.find(':', colon + 1);
    const std::string_view said =
        std::string_view(step.tag).substr(colon + 1, next == std::string::npos ? next : next - colon - 1);
    return text + "<b><color=#ffff00ff>" + step.tag.substr(0, colon) +
           "</color></b>: " + std::string(Core::Util::Trim(said));
}

std::string DescribeStep(const NarrativeCanvas::RuntimeSaveItem& step) {
    // An option of 0 or more marks a recorded choice, whose tag is shown whole. The number is
    // printed as stored, so the option 0 reads "#0".
    if (step.option >= 0) {
        return "<b><color=yellow>OPTION SELECTED #" + std::to_string(step.option) + "</color></b>\n > [ " +
               step.tag + " ]";
    }
    return DescribeLine(step);
}

}  // namespace

void NarrativeDebugPanel::Describe(engine::ComponentType<NarrativeDebugPanel>& type) {
    type.Field("debugStepHeader", &NarrativeDebugPanel::debugStepHeader)
        .Field("debugStepLabel", &NarrativeDebugPanel::debugStepLabel)
        .Field("debugBGFF", &NarrativeDebugPanel::debugBGFF)
        .Field("debugBGAutoClick", &NarrativeDebugPanel::debugBGAutoClick)
        .Field("debugVarPanel", &NarrativeDebugPanel::debugVarPanel)
        .Field("varsView", &NarrativeDebugPanel::varsView)
        .Method("DebugOpenPanel", &NarrativeDebugPanel::DebugOpenPanel)
        .Method("DebugStepMove", &NarrativeDebugPanel::DebugStepMove)
        .Method("DebugStepReload", &NarrativeDebugPanel::DebugStepReload)
        .Method("DebugSpeedUp", &NarrativeDebugPanel::DebugSpeedUp)
        .Method("DebugAutoClick", &NarrativeDebugPanel::DebugAutoClick)
        .Method("DebugVarChange", &NarrativeDebugPanel::DebugVarChange)
        .Method("DebugProgressSave", &NarrativeDebugPanel::DebugProgressSave)
        .Method("DebugProgressLoad", &NarrativeDebugPanel::DebugProgressLoad)
        .Method("DebugResetAndPlay", &NarrativeDebugPanel::DebugResetAndPlay)
        .Method("DebugReloadData", &NarrativeDebugPanel::DebugReloadData);
}

void NarrativeDebugPanel::Start() {
    Refresh();
}

// Gives 0 both without a canvas and without a save, so callers need not tell the two apart.
int NarrativeDebugPanel::RecordedSteps() const {
    const NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    return canvas && canvas->runtimeSave ? static_cast<int>(canvas->runtimeSave->VM.size()) : 0;
}

void NarrativeDebugPanel::ClampStep() {
    debugStepCurrent = Core::Util::Clamp(debugStepCurrent, 1, RecordedSteps());
}

void NarrativeDebugPanel::DebugOpenPanel() {
    // Opens on the newest step; with nothing recorded this is 0, which Refresh shows as not
    // loaded.
    debugStepCurrent = RecordedSteps();
    Refresh();
}

void NarrativeDebugPanel::DebugStepMove(int delta) {
    // With 12 steps, moving +1 from 12 stays at 12, and moving -20 goes to 1.
    debugStepCurrent = Core::Util::Clamp(debugStepCurrent + delta, 1, RecordedSteps());
    Refresh();
}

void NarrativeDebugPanel::Refresh() {
    const NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    const int steps = RecordedSteps();
    std::string header = "Narrative Step";
    std::string detail = "Not loaded yet";
    // The test also guards the access below: a step can pass only if steps is at least 1, and that
    // needs both a canvas and its save. With nothing recorded no number passes, so the default
    // texts stay.
    if (debugStepCurrent >= 1 && debugStepCurrent <= steps) {
        header = "Narrative Step <b>" + std::to_string(debugStepCurrent) + "</b> <size=20>/ " +
                 std::to_string(steps) + "</size>";
        // Steps count from 1 and the list from 0, so step 5 is read at index 4.
        detail = DescribeStep(canvas->runtimeSave->VM[debugStepCurrent - 1]);
    }
    if (debugStepHeader) debugStepHeader->SetText(header);
    if (debugStepLabel) debugStepLabel->SetText(detail);
}

void NarrativeDebugPanel::DebugStepReload() {
    // Clamped before the popup is built, so the number the tester confirms is a recorded step.
    ClampStep();
    const engine::Ref<NarrativeDebugPanel> self = this;
    PopupInfo::ShowLiteral("DEBUG RELOAD",
                           "Restart to Narrative Step: " + std::to_string(debugStepCurrent) +
                               "\n\n<size=22>Running Vars Cleared</size>",
                           [self] {
                               NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
                               // The answer comes later: by then the panel or the canvas may be
                               // gone, which is why neither is carried over unchecked.
                               if (!self || !canvas) return;
                               // Clamped again, because the number of recorded steps may have
                               // changed while the popup was open.
                               self->ClampStep();
                               self->ToggleVarsView();
                               canvas->RuntimeProgress_ResetToStep(self->debugStepCurrent, true);
                           });
}

void NarrativeDebugPanel::ToggleVarsView() {
    if (varsView) varsView->ToggleDebugView();
}

// The time scale stays until fast mode is switched off, whatever the episode does meanwhile.
void NarrativeDebugPanel::DebugSpeedUp() {
    NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    if (!canvas) return;
    canvas->debugFastMode = !canvas->debugFastMode;
    if (debugBGFF) debugBGFF->color = canvas->debugFastMode ? ToggleOn : ToggleOff;
    // Switching fast mode off sets the scale to 1, not to what it was before.
    engine::Time::SetTimeScale(canvas->debugFastMode ? FastTimeScale : 1);
}

void NarrativeDebugPanel::DebugAutoClick() {
    NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    if (!canvas) return;
    canvas->debugAutoClick = !canvas->debugAutoClick;
    if (debugBGAutoClick) debugBGAutoClick->color = canvas->debugAutoClick ? ToggleOn : ToggleOff;
}

void NarrativeDebugPanel::DebugVarChange() {
    const NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    if (!debugVarPanel || !canvas) return;
    // The sheet is shown before its list is loaded, so it appears even if Init finds no list. The
    // editor's type needs its leading "::" below, as inside this class the plain name means this
    // method.
    debugVarPanel->SetActive(true);
    ::DebugVarChange* editor = debugVarPanel->GetComponent<::DebugVarChange>();
    if (!editor) return;
    // The running episode's book: a scene opened without an identity plays debugBookID.
    const int book = NarrativeCanvas::sharedParams.bookID != 0 ? NarrativeCanvas::sharedParams.bookID
                                                               : canvas->debugBookID;
    editor->Init(book, NarrativeCanvas::sharedParams.episodeID);
}

// Saving and loading both take the name from here, so a load looks for the copy made in the same
// mode: "debugProgressCloud.json" with narrativeCloud set, "debugProgress.json" without.
std::string NarrativeDebugPanel::ProgressCopyName() {
    const NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    return std::string("debugProgress") + (canvas && canvas->narrativeCloud ? "Cloud" : "") + ".json";
}

void NarrativeDebugPanel::DebugProgressSave() {
    NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    if (!canvas) return;
    const std::string fileName = ProgressCopyName();
    // Has to come before the upload, which reads the copy back from the local file.
    canvas->RuntimeProgress_Save(fileName);
    UploadProgressCopy(fileName);
}

// A refused upload (no backend, nobody signed in) stays silent.
void NarrativeDebugPanel::UploadProgressCopy(const std::string& fileName) {
    const auto file = LocalFiles::Read(fileName);
    if (file.status != engine::files::ReadStatus::Read) {
        PopupInfo::ShowLiteral("DEBUG PROGRESS", "Not found DebugProgress.json");
        return;
    }
    // Cuts the last five characters without looking at them, so the name must end in ".json":
    // "debugProgressCloud.json" becomes "/debug/debugProgressCloud".
    const std::string path =
        "/debug/" + fileName.substr(0, fileName.size() - std::string_view(".json").size());
    if (FirebaseManager::SaveCloud({{path, file.bytes}}))
        PopupInfo::ShowLiteral("DEBUG PROGRESS", "Uploaded to " + path);
}

void NarrativeDebugPanel::DebugProgressLoad() {
    NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    if (!canvas) return;
    std::string error;
    // The canvas fills in error when it returns false, and that text is shown as it is; a
    // successful load shows no popup.
    if (!canvas->RuntimeProgress_Load(ProgressCopyName(), error))
        PopupInfo::ShowLiteral("NARRATIVE DEBUG LOAD", error);
}

void NarrativeDebugPanel::DebugResetAndPlay() {
    NarrativeCanvas* canvas = NarrativeCanvas::GetInstance();
    if (!canvas) return;
    // No callback is passed, so this popup only informs: the reset below does not depend on an
    // answer.
    PopupInfo::ShowLiteral("DEBUG", "RESET AUTOSAVE & REPLAY");
    // Deleted before the restart, so that the autosave of the abandoned run is gone when the
    // episode begins again.
    NarrativeCanvas::RuntimeProgress_Delete(NarrativeCanvas::GetAutoSaveName());
    canvas->RuntimeProgress_Restart();
}
