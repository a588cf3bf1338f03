// NarrativeCanvas: creation, the start step and Initialize.
#include "game/episode/NarrativeCanvas.h"

#include <cstdio>

#include "dialogue/runtime/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/Preferences.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/time/Time.h"
#include "game/avatars/ClosetManager.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/curtain/ScreenLoader.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/NarrativeScriptRunner.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/ports/HomeScreen.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"
#include "game/episode/stage/NarrativeOption.h"
#include "game/episode/stage/SwitchViewController.h"
#include "game/online/Analytics.h"

static const engine::ComponentRegistration<NarrativeCanvas> registration("NarrativeCanvas");

// Lists the scene fields and the methods that can be reached by name. The run state is left out:
// it starts from the defaults in the class and from Awake.
void NarrativeCanvas::Describe(engine::ComponentType<NarrativeCanvas>& type) {
    type.Field("debugBookID", &NarrativeCanvas::debugBookID)
        .Field("debugEpisodeID", &NarrativeCanvas::debugEpisodeID)
        .Field("debugCanvas", &NarrativeCanvas::debugCanvas)
        .Field("dialogCanvas", &NarrativeCanvas::dialogCanvas)
        .Field("sceneRoot", &NarrativeCanvas::sceneRoot)
        .Field("clickScreen", &NarrativeCanvas::clickScreen)
        .Field("separatorUI", &NarrativeCanvas::separatorUI)
        .Field("varsRAM", &NarrativeCanvas::varsRAM)
        .Field("topCabanersBar", &NarrativeCanvas::topCabanersBar)
        .Field("groupSRText", &NarrativeCanvas::groupSRText)
        .Field("groupNarrator", &NarrativeCanvas::groupNarrator)
        .Field("groupPlayer", &NarrativeCanvas::groupPlayer)
        .Field("groupSnapshot", &NarrativeCanvas::groupSnapshot)
        .Field("groupCabaners", &NarrativeCanvas::groupCabaners)
        .Field("optionsRoot", &NarrativeCanvas::optionsRoot)
        .Field("optionsButtons", &NarrativeCanvas::optionsButtons)
        .Field("switchViewController", &NarrativeCanvas::switchViewController)
        .Method("DownloadScript", &NarrativeCanvas::DownloadScript)
        .Method("OnButtonClick_Home", &NarrativeCanvas::OnButtonClick_Home)
        .Method("ShowSeparator", &NarrativeCanvas::ShowSeparator)
        .Method("OnClickContinue", &NarrativeCanvas::OnClickContinue);
}

// Searches by object name on each call and keeps nothing, so the pointer should not be held across
// a scene change. The result is null when the object or its component is missing.
NarrativeCanvas* NarrativeCanvas::GetInstance() {
    engine::GameObject* object = engine::GameObject::Find("NarrativeCanvas");
    return object ? object->GetComponent<NarrativeCanvas>() : nullptr;
}

dialogue::Runner* NarrativeCanvas::GetScriptRunner() const {
    return scriptRunner ? &scriptRunner->runner : nullptr;
}

void NarrativeCanvas::ShowSeparator() {
    if (dialogCanvas) dialogCanvas->SetActive(true);
}

// Only the flags drop here; no held completion is called, so a line or command that was waiting is
// not finished by this.
void NarrativeCanvas::ClearWaits() {
    waitingSceneAnim = false;
    waitingForLineContinue = false;
    waitingForOptionSelection = false;
}

void NarrativeCanvas::SetCanvasBook(const std::string& bookKey) {
    for (const auto& group : groupCabaners) {
        if (group) group->bookKey = bookKey;
    }
    if (groupPlayer) groupPlayer->bookKey = bookKey;
}

void NarrativeCanvas::Awake() {
    tryAutoloadProgress = true;
    // -1 means that no replay reset is asked for; a step number could not say that, as 0 is a
    // count too.
    runtimeProgressQueryReset = -1;
    scriptRunner = Owner().GetComponentInChildren<NarrativeScriptRunner>(true);
    if (dialogue::Runner* runner = GetScriptRunner()) {
        runner->presenter = this;
        runner->storage = varsRAM.Get();
        // This hook and the error hook below capture the canvas itself, which is why OnDestroy has
        // to take them off the runner again.
        runner->OverrideTextForLine = [this](const dialogue::Line& line, const std::string& text) {
            return MyOverrideTextForLine(line, text);
        };
        runner->onError = [this](const std::string& message) { OnRuntimeError(message); };
    }
    for (const auto& panel : {groupSRText, groupPlayer, groupNarrator}) {
        if (panel) panel->ShowText(false);
    }
    if (topCabanersBar) topCabanersBar->SetActive(false);
    for (const auto& slot : groupCabaners) {
        if (slot) slot->ShowText(false);
    }
    for (const auto& slot : groupSnapshot) {
        if (slot) slot->Prepare();
    }
    ClearWaits();
    if (debugCanvas) debugCanvas->SetActive(App::_debugModeEnabled);
}

void NarrativeCanvas::OnDestroy() {
    // The runner is a child: it may outlive this component by a moment.
    if (dialogue::Runner* runner = GetScriptRunner()) {
        // The reset comes first, while the presenter and hooks are still in place; after the lines
        // below the runner holds no way to call back into the canvas.
        runner->ResetAll();
        runner->presenter = nullptr;
        runner->OverrideTextForLine = nullptr;
        runner->onError = nullptr;
    }
}

void NarrativeCanvas::Start() {
    StartStep();
}

// A replay's restart skips the whole identity step, since sharedParams already names the episode.
// On a first start a bookID of 0 means that no identity was given, and the debug pair is then
// written to sharedParams, because Initialize and StartNode read only that.
void NarrativeCanvas::StartStep() {
    if (!_restarting) {
        engine::Time::SetTargetFrameRate(60);
        LibraryData* library = App::Library();
        if (library && !library->Initialized) library->Init();
        LibraryData::BookRef book;
        if (sharedParams.bookID != 0) {
            book = library ? library->GetBookByID(sharedParams.bookID) : nullptr;
        } else {
            if (App::Game()) App::Game()->RefreshGems();
            book = library ? library->GetBookByID(debugBookID) : nullptr;
            if (book) {
                App::SetBook(book->key);
                sharedParams = NarrativeCanvasParams::SetupFromBookEpisode(debugBookID, debugEpisodeID);
            }
        }
        if (!book) return FailEpisode("no book " + std::to_string(sharedParams.bookID));
    }
    Initialize();
}

// Book 1, episode 3 gives "S01_E003". The widths are minimums, so book 100 gives "S100". Two ints
// of at most 11 characters each, with the letters and the end mark, need 26 bytes of the 32.
std::string NarrativeCanvas::StartNode() const {
    char node[32];
    std::snprintf(node, sizeof node, "S%02d_E%03d", sharedParams.bookID, sharedParams.episodeID);
    return node;
}

void NarrativeCanvas::Initialize() {
    LibraryData* library = App::Library();
    // Looked up again because a restart does not pass the check in StartStep.
    const LibraryData::BookRef book = library ? library->GetBookByID(sharedParams.bookID) : nullptr;
    dialogue::Runner* runner = GetScriptRunner();
    if (!book || !runner || !varsRAM) return FailEpisode("no book or no runner");
    SetCanvasBook(book->key);

    std::string scriptPath;
    const std::optional<dialogue::CompiledProgramAsset> program = SelectProgram(scriptPath);
    if (!program) return FailEpisode("no script for " + StartNode());

    PrepareOptionButtons();
    // SelectProgram has filled scriptPath by now. The path and hash are registered before the load
    // below, which refuses a recording that is not of this script.
    RegisterCommands_RuntimeProgress(scriptPath, Core::Util::calcFileMD5(scriptPath));
    if (tryAutoloadProgress) {
        // Cleared before the load, because a successful load restarts the episode and so comes
        // back into Initialize; with the flag still set, that inner call would load the autosave
        // again. When the load fails, its error is dropped and the episode starts from the
        // beginning.
        tryAutoloadProgress = false;
        std::string error;
        if (RuntimeProgress_Load(GetAutoSaveName(), error)) return;  // the replay restarted the scene
    }

    std::string error;
    if (!runner->AddProgram(*program, &error)) return FailEpisode("the script was refused: " + error);
    RegisterVocabulary();
    if (testVocabulary) testVocabulary(*runner);
    IncludeBookModules();
    SceneSkinManager::Reset();
    numSceneChanges = 0;
    // The runner's storage is varsRAM, so the stored values have to be in it before StartDialogue
    // lets the script read them.
    varsRAM->LoadStoredVars(sharedParams, true);

    // A replay runs the script from the same start node but leaves here, so it sends no second
    // start event and does not touch the last played book. The curtain stays closed until
    // StopPlayback lifts it.
    if (runtimePlayback) {
        RuntimeProgress_RestoreStatus();
        runner->StartDialogue(StartNode());
        return;
    }
    runner->StartDialogue(StartNode());
    Analytics::Send_EpisodeStart();
    if (App::Game() && App::Game()->FTUE_Landmark() == 19)
        Analytics::Send_FTUE(FTUE_Steps::STEP_020_EPISODE2);
    if (!book->key.empty()) engine::prefs::Shared().SetString("TAVO2_Last_Played_Book", book->key);
    ScreenLoader::FadeOut();
}

// Runs on each Initialize that gets this far, a restart included, so filled slots are reused and
// only empty ones get a copy.
void NarrativeCanvas::PrepareOptionButtons() {
    // Built in, never from a package: the buttons are part of the game, not of a book.
    const auto optionTemplate = engine::Resources::Load<engine::Template>("ui/OptionTemplate");
    if (!optionTemplate || !optionsRoot) return;
    optionTemplate->Root().SetActive(false);
    for (int i = 0; i < MAX_OPTIONS; ++i) {
        if (i >= static_cast<int>(optionsButtons.size()) || !optionsButtons[i]) {
            engine::GameObject* copy = engine::Instantiate(*optionTemplate, optionsRoot.Get());
            copy->SetName("Option-" + std::to_string(i));
            NarrativeOption* option = copy->GetComponent<NarrativeOption>();
            if (i < static_cast<int>(optionsButtons.size())) {
                optionsButtons[i] = option;
            } else {
                // Each earlier pass left an entry at its own index, so the new one lands exactly
                // at i. With two buttons set in the scene, i = 2 to 7 append six.
                optionsButtons.emplace_back(option);
            }
        }
        if (optionsButtons[i]) optionsButtons[i]->Setup(0, "", false);
    }
}

// The held snapshot is machine state of the run being dropped, so it must not be restored into the
// next one.
void NarrativeCanvas::ResetRunner() {
    if (dialogue::Runner* runner = GetScriptRunner()) runner->ResetAll();
    network_snapshot.reset();
    ResetStage();
}

// The order decides who gets the back key: a replay that takes the frame, then the wardrobe, then
// an open popup, and the episode settings only when none of them did. Without a PopupManager the
// popup check is passed over.
void NarrativeCanvas::Update() {
    if (!RuntimeProgress_OnUpdate()) return;
    if (!engine::Input::BackKeyDown()) return;
    if (ClosetManager::HandleEscape()) return;  // the open wardrobe takes the back key first
    const PopupManager* popups = PopupManager::Instance();
    if (popups && popups->IsShowingPopups()) return;  // the popup handles the key itself
    Port<HomeScreen>::Get().ShowEpisodeSettings();
}

// Opens the same popup as the back key, but without the checks that Update makes first.
void NarrativeCanvas::OnButtonClick_Home() {
    Port<HomeScreen>::Get().ShowEpisodeSettings();
}
