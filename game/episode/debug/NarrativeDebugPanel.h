#pragma once
// NarrativeDebugPanel: the testers' tools inside a running episode, a slim bar over the
// stage (template "Core/NarrativeDebugPanel", put into "MV_Narrative" by a DebugToolSlot,
// so only debug builds in the hub's debug mode have it). Every button acts on the open
// episode canvas (NarrativeCanvas::GetInstance()):
//   - the step browser over the run's recording: the step shown moves within the recorded
//     steps, and the rewind replays the episode up to it (the autosave cut to those steps);
//   - fast mode (game time 20 times faster, no typing, no introductions) and the automatic tap;
//   - a named copy of the recording, "Data/debugProgress.json" ("debugProgressCloud.json"
//     for a downloaded script), uploaded below the player's node at "/debug/" and loaded
//     back as the recording to replay;
//   - the episode restarted without its autosave, the variable editor and the variable view.
// Every tool fails quietly: a missing canvas, record or panel leaves the screen as it was.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

class NarrativeVarsDebugView;

class NarrativeDebugPanel : public engine::Component {
public:
    static constexpr float FastTimeScale = 20;

    // Template fields.
    engine::Ref<engine::ui::Label> debugStepHeader;
    engine::Ref<engine::ui::Label> debugStepLabel;
    engine::Ref<engine::ui::Image> debugBGFF;         // the fast-mode button's background
    engine::Ref<engine::ui::Image> debugBGAutoClick;  // the automatic tap's
    engine::Ref<engine::GameObject> debugVarPanel;    // the variable editor, holding a DebugVarChange
    engine::Ref<NarrativeVarsDebugView> varsView;

    int debugStepCurrent = 0;  // the step shown, from 1; 0 until the browser opens

    void DebugOpenPanel();  // the last recorded step
    void DebugStepMove(int delta);
    void DebugStepReload();  // asks, then replays the episode up to the step shown
    void DebugSpeedUp();
    void DebugAutoClick();
    void DebugVarChange();  // the editor opened on the running episode
    void DebugProgressSave();
    void DebugProgressLoad();
    void DebugResetAndPlay();
    void DebugReloadData() {}  // the book's data reloads with the scene: nothing to do here

    // "debugProgress.json", or "debugProgressCloud.json" while a downloaded script plays.
    static std::string ProgressCopyName();

    static void Describe(engine::ComponentType<NarrativeDebugPanel>& type);

protected:
    void Start() override;

private:
    int RecordedSteps() const;
    void ClampStep();
    void Refresh();  // the header and the detail of the step shown
    void ToggleVarsView();
    static void UploadProgressCopy(const std::string& fileName);
};
