#pragma once
// NarrativeCanvas: the episode player, scene object "NarrativeCanvas" of an episode scene.
// It is the dialogue runner's presenter: it finds the episode's compiled script (built in,
// from the book's package, or downloaded and compiled on the device), registers the
// script vocabulary, starts the node "S{book:00}_E{episode:000}" and ends the episode in
// CR_Exit: progress bookkeeping, save, story variables, slide-out and the way home.
//
// Which episode it plays is the process-wide identity sharedParams, which callers fill
// before they open the scene:
//   NarrativeCanvas::sharedParams =
//   NarrativeCanvas::NarrativeCanvasParams::SetupFromBookEpisode("marivane_1", 3);
//   ScreenLoader::Open(book->GetBookScene(), true);  // the canvas lifts the curtain
// A scene opened without an identity plays debugBookID / debugEpisodeID.
//
// An episode that cannot be played (no book, no script, a runtime error of the script)
// is not booked as finished: a message, no progress, and the way home.
// Main thread only. The script vocabulary's handlers live in NarrativeCanvas*.cpp files by
// theme; the runner is a NarrativeScriptRunner child of the canvas.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/program/Asset.h"
#include "dialogue/runtime/Dialogue.h"
#include "dialogue/runtime/Presenter.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "game/core/content/NarrativeCanvasParams.h"
#include "game/core/vocabulary/AvatarVocabulary.h"

namespace dialogue {
class Runner;
}
class NarrativeScriptRunner;
class NarrativeVarsRAM;
class NarrativeVarCabaner;
class NarrativeDialogGroup;
class NarrativeDialogSnapshot;
class NarrativeOption;
class SwitchViewController;
class SwitchViewTransition;
class AvatarCabaner;
class NarrativeScene;
class InGameShopManager;
struct BookCharacterCard;

class NarrativeCanvas : public engine::Component, public dialogue::Presenter {
public:
    // The episode identity lives in the core, which fills it before opening the scene.
    using NarrativeCanvasParams = ::NarrativeCanvasParams;

    // The recording of one run and its parts (NarrativeRuntimeSave.h).
    struct RuntimeSave;
    struct RuntimeSaveItem;
    struct RuntimeSaveGroup;
    struct RuntimeSceneItem;

    static constexpr int MAX_OPTIONS = 8;

    static inline NarrativeCanvasParams& sharedParams = NarrativeCanvasParams::shared;
    static void CleanInstance();  // sharedParams back to no identity

    // ---- Scene fields ----
    int debugBookID = 1;  // played when the scene opens without an identity
    int debugEpisodeID = 1;
    engine::Ref<engine::GameObject> debugCanvas;  // shown only in the hub's debug mode
    engine::Ref<engine::GameObject> dialogCanvas;
    engine::Ref<engine::GameObject> sceneRoot;  // parent of the background scenes
    engine::Ref<engine::GameObject> clickScreen;
    engine::Ref<engine::GameObject> separatorUI;  // the bottom panel
    engine::Ref<NarrativeVarsRAM> varsRAM;
    engine::Ref<engine::GameObject> topCabanersBar;
    engine::Ref<NarrativeDialogGroup> groupSRText;
    engine::Ref<NarrativeDialogGroup> groupNarrator;
    engine::Ref<NarrativeDialogGroup> groupPlayer;
    std::vector<engine::Ref<NarrativeDialogSnapshot>> groupSnapshot;  // top-bar slots
    std::vector<engine::Ref<NarrativeDialogGroup>> groupCabaners;     // the two speaker slots
    engine::Ref<engine::GameObject> optionsRoot;
    engine::Ref<SwitchViewController> switchViewController;
    std::vector<engine::Ref<NarrativeOption>> optionsButtons;

    // ---- Run state ----
    bool waitingForLineContinue = false;
    bool waitingForOptionSelection = false;
    bool waitingSceneAnim = false;
    int numSceneChanges = 0;
    // Moves each new scene along z; our drawing follows the sibling order, which already
    // draws a new scene over the old one.
    float zscene = 0;
    bool tryAutoloadProgress = true;  // the autosave is not yet looked at in this scene
    bool _restarting = false;         // the start step runs again for a replay
    engine::Ref<NarrativeScriptRunner> scriptRunner;
    engine::Event<bool> OnScriptDownload;  // a downloaded script taken (true) or failed (false)
    std::optional<dialogue::CompiledProgramAsset> scriptCloud;  // compiled from a download
    bool narrativeCloud = false;                                // scriptCloud is played
    std::optional<dialogue::DV_Snapshot> network_snapshot;      // the one held machine state
    std::string nextScene;                         // the packed RuntimeSceneItem the stage registered last
    std::shared_ptr<RuntimeSave> runtimeSave;      // the recording of this run
    std::shared_ptr<RuntimeSave> runtimePlayback;  // set while replaying
    int runtimeProgressQueryReset = -1;            // step asked for a replay reset

    // ---- Lines and choices ----
    static constexpr float DELAY_TEXT_AFTER_NEW_CABANER = 0.35f;
    static constexpr float DELAY_TEXT_AFTER_REPLACE_CABANER = 0.35f;
    engine::Ref<NarrativeDialogGroup> currentGroup;         // the panel of the current line
    bool clickedContinue = false;                           // a tap arrived during typing
    float delayText = 0;                                    // seconds to wait before typing
    std::map<std::string, std::string> pendingExpressions;  // lower-case member -> next entry's expression
    bool debugFastMode = false;                             // no typing, time scale 20
    bool debugAutoClick = false;                            // lines do not wait for the tap
    AvatarDress sceneDress = AvatarDress::SWIMWEAR;         // the dress of members entering
    std::string currentOptionGroup;                         // "" until optionGroup names one
    std::optional<std::deque<std::string>> currentOptionPrices;  // price letters of premium options
    std::string lastNode;                                        // where the last option set was
    int group = 0;                                               // option sets shown in lastNode so far

    // Tests watch the story through these: the text of every line and of every option
    // set's options shown to the player (not those a replay passes over).
    struct TestHooks {
        std::function<void(const std::string& text)> onLine;
        std::function<void(const std::vector<std::string>& texts)> onOptions;
    };
    static inline TestHooks testHooks;

    // The canvas of the open episode scene; none when no episode scene is open.
    static NarrativeCanvas* GetInstance();
    dialogue::Runner* GetScriptRunner() const;

    void ShowSeparator();  // the text area shown
    void ClearWaits();
    void SetCanvasBook(const std::string& bookKey);  // the book the panels load avatars of

    // Picks the program, prepares the stage, registers the vocabulary and the book's
    // modules, loads the story variables and starts the start node. Also the continuation
    // of a script download.
    void Initialize();
    // Adds the book's module of that name to the runner; false when the book or the
    // module is missing or the runner refuses it.
    bool IncludeScript(const std::string& moduleName);
    // The episode screen's control that plays the episode's current script from the
    // script service; any failure plays the built-in script.
    void DownloadScript();
    engine::Routine DownloadConfigCo();
    engine::Routine DownloadScriptCo(std::string url);
    // Compiles a downloaded script's source; none when it does not compile.
    static std::optional<dialogue::CompiledProgramAsset> LoadRawScript(std::string_view source);

    // The end of an episode (the `exit` command, the dialogue's completion).
    engine::Routine CR_Exit();
    void OnButtonClick_Home();  // the menu button: the settings popup

    // ---- The autosave and the replay (NarrativeCanvasRuntimeProgress.cpp, ----
    // NarrativeCanvasReplay.cpp, NarrativeCanvasReplayStage.cpp)
    // Every line shown and every option chosen is recorded with a picture of the stage;
    // each choice writes the recording as the book's autosave. An episode opened with an
    // autosave of the same script replays it: the script runs from its start at full
    // speed behind the closed curtain, recorded lines pass unseen, recorded choices are
    // made again, commands skip their show (RuntimeProgress_IsPlaying) but keep their
    // state changes, and the curtain lifts where the recording ends.
    static std::string GetAutoSaveName(const std::string& bookKey = {});
    // ---- Autosave queries with no episode open (NarrativeCanvasAutosaveQueries.cpp) ----
    // Both autosave names of the book (App::Book() when none, "Unknown" when that is empty
    // too): the built-in script's, then the downloaded one's; none for an unsafe key.
    static std::vector<std::string> GetAutoSaveNames(const std::string& bookKey = {});
    // Deletes the file(s) from "Data"; true also when a file was not there.
    static bool RuntimeProgress_Delete(const std::string& fileName);
    static void RuntimeProgress_Delete(const std::vector<std::string>& fileNames);
    // The book's autosave as recorded; none when missing, unreadable or damaged.
    static std::optional<RuntimeSave> RuntimeProgress_GetAutosave(const std::string& bookKey);
    // The book's autosave exists, names that book and records that episode (never the
    // test episode 0).
    static bool RuntimeProgress_IsPlayingEpisode(const std::string& bookKey, int episode);
    void RegisterCommands_RuntimeProgress(const std::string& scriptPath, const std::string& md5);
    // Records a line (option -1) or a chosen option; tag is the text shown.
    void OnRegisterRuntimeProgress(const std::string& id, const std::string& text,
                                   const std::vector<std::string>& substitutions, const std::string& tag,
                                   int option);
    void OnRegisterRuntimeScene(const std::string& scene, const std::string& animation,
                                const std::string& dress, int sceneChanges);  // the stage commands
    void OnRegisterRuntimeView(const std::string& view);                      // "BODY" or "CLOSE"
    void OnRegisterRuntimeNewCard(const BookCharacterCard& card);             // a card collected
    // The choice code's call once the player chose: records the option and writes the autosave.
    void RuntimeProgress_RecordChoice(const dialogue::Option& option, int index,
                                      const std::string& shownText);
    bool RuntimeProgress_Save(const std::string& fileName);  // into "Data"; false on any error
    // Reads, checks and starts the replay of a recording (restarting the episode); false
    // with the reason in error when it is not for this run of this script.
    bool RuntimeProgress_Load(const std::string& fileName, std::string& error);
    // The presenter's checks: true when the replay took the line (completed through done)
    // or the option set (answered through onSelect at the end of the frame).
    bool RuntimeProgress_IsPlayingLine(const std::string& id, const std::string& text,
                                       const std::vector<std::string>& substitutions,
                                       const dialogue::Completion& done);
    const RuntimeSaveItem* RuntimeProgress_CheckPlayingLine(const std::string& id) const;
    bool RuntimeProgress_IsPlayingOptions(const std::vector<dialogue::Option>& options,
                                          const dialogue::OptionSelect& onSelect);
    // When replaying: calls done (when set) and answers true; commands then skip their show.
    bool RuntimeProgress_IsPlaying(const dialogue::Completion& done, const std::string& tag);
    void StopPlayback();                   // the replay ends and the curtain lifts
    void RuntimeProgress_RestoreStatus();  // the last recorded step put on stage
    // Keeps the first steps of the recording (written as the autosave with save) and replays them.
    void RuntimeProgress_ResetToStep(int steps, bool save);
    void RuntimeProgress_Restart();   // the stage cleared and the episode initialised again
    bool RuntimeProgress_OnUpdate();  // false when it took the frame
    // Tests add commands of their own; a replay's restart registers them again.
    static inline std::function<void(dialogue::Runner&)> testVocabulary;

    // ---- Presenter ----
    dialogue::Result RunLine(const dialogue::Line& line, dialogue::TextProvider& text,
                             dialogue::Completion onComplete) override;
    void RunOptions(const std::vector<dialogue::Option>& options, dialogue::TextProvider& text,
                    dialogue::OptionSelect onSelect) override;
    dialogue::Result RunCommand(const dialogue::Command& command, dialogue::Completion onComplete) override;
    void NodeComplete(const std::string& node) override;
    void DialogueComplete() override;
    // The runner's line-text hook: a substitution naming a cast member shows the member's name.
    std::string MyOverrideTextForLine(const dialogue::Line& line, const std::string& tableText) const;

    // ---- Lines (NarrativeCanvasLines.cpp) ----
    // Types the line into its panel, one character a frame, and waits for the taps.
    void OnLineUpdate(const std::string& text);
    void OnClickContinue();  // the tap area: completes the typing, then ends the line
    // The panel of the line (none: the narrator's); the other panels' texts hidden. True
    // when the current panel changed.
    bool PrepareDialogGroup(NarrativeDialogGroup* panel);

    // ---- The text chain (NarrativeCanvasText.cpp) ----
    // "{$name}" markers become the variables' values (translated when a value is a text
    // key), "|" a line break; with plain, a bare "$name" then becomes its value.
    std::string ReplaceVars(const std::string& text, bool plain) const;
    // Both readings in turn: the "{$name}" markers, then the bare "$name" ones.
    std::string ReplaceVarsEX(const std::string& text) const;
    std::string GetTextByGenre(const std::string& text) const;  // "he$$she" by "$MALE"
    // The speaker key of a line header, lower case, with its expression and flags.
    static std::string ParseCabanerTalkHeader(const std::string& header, std::string& expression,
                                              bool& thinking, bool& noname);
    // "{name}" becomes the variables' reading of name; any other text stays as it is.
    std::string RemoveBrackets(const std::string& text) const;

    // ---- Speaker slots and the top bar (NarrativeCanvasSlots.cpp) ----
    NarrativeDialogGroup* GetCabanerInGroup(const std::string& member) const;
    // The slot of the member: the one holding it, else the first empty one (filled), else
    // the one whose member came earlier (replaced; its member goes to the top bar).
    NarrativeDialogGroup* FindCabanerGroup(const std::string& member, bool& isNew, bool& isReplace);
    NarrativeDialogGroup* FindCabanerGroup(const std::string& member, bool& isNew);
    NarrativeDialogGroup* ReplaceCabanerGroup(int index, const std::string& member, bool& isNew,
                                              bool& isReplace);
    NarrativeDialogGroup* ReplaceCabaner(const std::string& member);
    // The top bar loses `toRemove` and gains `toAdd` (left slot `slotIndex`), unless it has it.
    void FNC_AddCabanerSnapshot(const std::string& toRemove, const std::string& toAdd, int slotIndex);
    // The top bar shown, with the member's portrait added (unless it is there already).
    void InsertInSnapshotGroup(const std::string& member);
    NarrativeDialogSnapshot* FindCabanerAtTop(const std::string& member) const;
    void pushPendingExpression(const std::string& member, const std::string& expression);
    std::string popPendingExpression(const std::string& member, const std::string& resetValue);

    // ---- The stage (NarrativeCanvasStage*.cpp) ----
    // The scene change: optionally faded (the cast leaves first), at `speed` times the game
    // time, the new scene over the old, completed when its entry animation ends (8 s at most).
    engine::Routine CR_Scene(bool fade, std::string name, std::string animation, dialogue::Completion done,
                             float speed);
    engine::Routine CR_SceneFlash(std::string name, std::string animation, dialogue::Completion done);
    engine::Routine CR_SceneNarrator(std::string mode, dialogue::Completion done);
    void FinishSceneAnim();  // the scene's running animation jumps to its end
    void ShowNarratorUI(bool on);
    void CheckSwitchViewFocus();  // the panel of the current line takes the close view's focus
    void RemoveAffinityGFX();     // the relationship effects of both speaker slots swept

    // ---- Choices (NarrativeCanvasOptions.cpp) ----
    // onTaken runs once the choice is taken: at once when free, after the payment when priced.
    void OnSelectionClick(int index, const std::string& optionId, std::function<void()> onTaken = {});
    engine::Routine CR_ClickSelectionGEMS(int index);
    engine::Routine CR_ClickSelectionOK(int index);
    void OnSelectedOption(int index, NarrativeOption* button);
    NarrativeOption* GetOption(int index) const;
    // "S01_V02_E03_CHOICE00002_party": book, volume, episode in it, the option's position
    // from 1 and the option group; without a group the node and the set's count there.
    std::string ChoiceIdentifier(int index) const;
    void AnalyticsChoiceSelection(int index, int price);

    // ---- Wardrobe and try-on (NarrativeCanvasWardrobe.cpp) ----
    std::string tryOutFitDress;  // the last try-on: lower-case dress, "_", item ("partywear_12")
    // The buy option's gems for the item tried on: 0 without a try-on, for an owned item or
    // on any error.
    int GetTryOutfitPrice() const;
    // The item tried on bought (recorded unless owned) for price, worn and saved; false,
    // changing nothing, without a try-on.
    bool ApplyTryOutfit(int price);
    dialogue::Value Function_PremiumOutfit(const std::vector<dialogue::Value>& arguments);
    // The text of the property for the player's current item of the section ("dress": the
    // worn dress's section); "" when there is none (a marker text in debug builds).
    std::string GetClosetProperty(const std::string& section, const std::string& property) const;
    // "tryOutfit_end"'s word is "BUY" (any case, blanks around); none unless one word.
    static std::optional<bool> TryOutfitEndIsBuy(const std::vector<std::string>& parameters);

    // ---- The villa map (NarrativeCanvasVilla.cpp) ----
    // After "openVilla" the next option set shows on the villa map (OpenVillaManager).
    bool openVilla = false;
    std::string villaTime = "day";  // or "night"
    std::string villaTutorial = "false";
    std::vector<engine::Ref<NarrativeOption>> villaOptionsButtonsList;  // the map's copies
    std::vector<bool> villaOptionsImportantList;
    void OnSelectionVillaClick(int index);

    // ---- The in-story shop (NarrativeCanvasItemShop.cpp) ----
    bool itemShopShowing = false;  // from "itemShop" until the panels are back: lines wait
    // The panels leave (outOfView) or come back by 10 world units sideways.
    void ItemShopTransition(bool outOfView, float duration);

    static void Describe(engine::ComponentType<NarrativeCanvas>& type);

protected:
    void Awake() override;  // creation: runner wiring and the stage put at rest
    void Start() override;  // the start step
    void Update() override;
    void OnDestroy() override;

private:
    void StartStep();
    std::string StartNode() const;
    // The program of the identity and its script path; none when there is none.
    std::optional<dialogue::CompiledProgramAsset> SelectProgram(std::string& scriptPath);
    void PrepareOptionButtons();
    void RegisterVocabulary();
    void IncludeBookModules();
    std::vector<std::string> BookModules() const;  // the book's data file's "modules", in order
    // The book's module of that name; none when the book or the module is missing.
    std::optional<dialogue::CompiledProgramAsset> LoadModuleProgram(const std::string& moduleName);
    void ResetRunner();  // full reset, the held snapshot dropped

    // The vocabulary of the flow (NarrativeCanvasFlow.cpp).
    void RegisterCommands_Flow();
    void RegisterCommands_Options();
    void Command_OptionGroup(const std::vector<std::string>& parameters);
    void Command_OptionPrices(const std::vector<std::string>& parameters);
    void Command_CheckQuest(const std::vector<std::string>& parameters);
    void Command_CheckFTUE(const std::vector<std::string>& parameters);
    void Command_Delay(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_Exit(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_PushNetwork(const std::vector<std::string>& parameters);
    void Command_PopNetwork(const std::vector<std::string>& parameters);
    void RegisterCommands_Villa();
    void Command_OpenVilla(const std::vector<std::string>& parameters);
    engine::Routine CR_Delay(double seconds, dialogue::Completion done);

    // A command that holds the story until it calls done, handled by a member of this canvas.
    using BlockingCommand = void (NarrativeCanvas::*)(const std::vector<std::string>&, dialogue::Completion);
    void AddBlockingCommand(const char* name, BlockingCommand command);

    // The stage commands (NarrativeCanvasStage.cpp, NarrativeCanvasStageCommands.cpp).
    void RegisterCommands_Stage();  // scene to switchView, in the vocabulary's order
    void RegisterCommands_S5();     // narratorBackground, then the try-on's
    void Command_Scene(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_SceneFlash(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_SceneDress(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_SwitchView(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_HideText(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_HidePanel(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_Lights(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_CabanerIntro(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_CutScene(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_NarratorBackground(const std::vector<std::string>& parameters, dialogue::Completion done);
    // The wardrobe and try-on commands (NarrativeCanvasWardrobe.cpp).
    void RegisterCommands_Closet();     // closet, premiumOutfit, dressClass
    void RegisterCommands_TryOutfit();  // the try-on, dressUsed and the colours (with S5)
    void Command_Closet(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_DressUsed(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_TryOutfit(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_TryOutfitEnd(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_TryOutfitZoom(const std::vector<std::string>& parameters, dialogue::Completion done);
    engine::Routine CR_Closet(AvatarDress dress, bool exit, dialogue::Completion done);
    engine::Routine CR_ClosetEnd(engine::Ref<engine::GameObject> closet, AvatarDress dress, bool exit,
                                 dialogue::Completion done);
    engine::Routine CR_TryOutfit(AvatarDress dress, std::string item, dialogue::Completion done);
    engine::Routine CR_TryOutfitEnd(bool buy, dialogue::Completion done);
    void WearBoughtTryOn();  // "tryOutfit_end BUY" with the tried item owned: the try-on ends
    void CR_PlayerExplojis(const std::string& effect);  // the star burst on the player's panel
    std::optional<int> TryOutfitPrice() const;          // none when the book's prices cannot be read
    AvatarCabaner* PlayerAvatar() const;
    SwitchViewTransition* PlayerTransition() const;
    ClosetSection PlayerDressSection() const;
    void DressPlayerAvatar(AvatarDress dress);  // the avatar loaded in the dress, the panel's dress set
    void SwitchPlayerView(const char* view);    // recorded and switched: "BODY" or "CLOSE"
    void HideStageTexts();                      // the player's speech and the cast's texts

    // The relationship commands and functions (NarrativeCanvasRelationships.cpp,
    // NarrativeCanvasFunctions.cpp).
    void RegisterCommands_Couples();  // couple to leave: rows of Initialize
    void RegisterCommands_Traits();
    void RegisterCommands_Misc();
    void Command_Affinity(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_Explojis(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_Couple(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_CoupleNoView(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_Uncouple(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_Leave(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_Log(const std::vector<std::string>& parameters);
    // The naming popup 0.25 s on, taps held meanwhile; once named, the variable and its
    // preference are set and the story goes on 0.5 s later (NarrativeCanvasObjectName.cpp).
    void Command_ObjectName(const std::vector<std::string>& parameters, dialogue::Completion done);
    engine::Routine CR_ObjectName(std::string variable, dialogue::Completion done);
    engine::Routine CR_ObjectNameFinish(std::string variable, std::string name, dialogue::Completion done);
    void Command_ItemShop(const std::vector<std::string>& parameters);
    engine::Routine CR_ItemShop(std::string name);
    engine::Routine CR_ItemShopEnd(std::string variable, std::string value,
                                   engine::Ref<InGameShopManager> shop, std::function<void()> hide);
    // The effect on the member's slot (brought on stage with forceShow), then done.
    engine::Routine CR_Affinity(std::string member, int change, bool forceShow, dialogue::Completion done);
    engine::Routine CR_Explojis(std::string member, std::string emoji, bool forceShow,
                                dialogue::Completion done);
    // The effect of the change (1, 2, -1, -2) on the member's slot with its sound and
    // expression ("" keeps it); done 0.15 s later, or at once without a slot.
    engine::Routine ShowAffinityEffect(std::string member, int effect, std::string expression,
                                       std::string sound, bool forceShow, dialogue::Completion done);
    std::string SexWord(const std::string& member);  // "Female", or "Male" when female is false
    dialogue::Value Function_Trait(const std::vector<dialogue::Value>& arguments);
    dialogue::Value Function_TraitAffinity(const std::vector<dialogue::Value>& arguments);
    dialogue::Value Function_MinAffinity(const std::vector<dialogue::Value>& arguments);
    dialogue::Value Function_MaxAffinity(const std::vector<dialogue::Value>& arguments);
    dialogue::Value Function_AffinityEX(const std::vector<dialogue::Value>& arguments);
    static dialogue::Value Function_HashTag(const std::vector<dialogue::Value>& arguments);
    static dialogue::Value Function_Name(const std::vector<dialogue::Value>& arguments);
    static dialogue::Value Function_Max3(const std::vector<dialogue::Value>& arguments);
    static dialogue::Value Function_Max2(const std::vector<dialogue::Value>& arguments);
    static dialogue::Value Function_Min3(const std::vector<dialogue::Value>& arguments);
    static dialogue::Value Function_Min2(const std::vector<dialogue::Value>& arguments);
    NarrativeVarCabaner* TraitCabaner(const dialogue::Value& member);  // direct, then resolved

    // The cast commands (NarrativeCanvasCast.cpp): members on and off the stage, their
    // expressions, outfits and the episode's skin and overlay overrides.
    enum class GroupLook { Overlay, Wear };
    void RegisterCommands_Avatars();  // setExpression to groupSceneWear
    void Command_Actor(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_ShowTop7(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_Goout(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_SetExpression(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_PlayerExp(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_TopExp(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_ActorDress(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_PlayerDress(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_ActorSceneSkin(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_GroupSceneOverlay(const std::vector<std::string>& parameters, dialogue::Completion done);
    void Command_GroupSceneWear(const std::vector<std::string>& parameters, dialogue::Completion done);
    engine::Routine CR_Actor(std::string member, std::string position, std::string expression,
                             dialogue::Completion done);
    // words: one lower-cased word, or several each followed by a space.
    engine::Routine CR_Goout(std::string words, dialogue::Completion done, bool several);
    engine::Routine CR_ActorDress(std::string position, std::string dress, dialogue::Completion done);
    engine::Routine CR_PlayerDress(std::string dress, dialogue::Completion done);
    engine::Routine CR_GroupScene(GroupLook kind, std::string mode, std::string skin,
                                  std::vector<std::string> names, dialogue::Completion done);
    void HideTopBarIfEmpty();
    // The seventh top-bar slot of the scene joins the bar, once, with the slots drawn closer.
    void AddSeventhSnapshot();
    void SlidePlayerPanel(float x);

    void RegisterScene(const std::string& name,
                       const std::string& animation);  // with sceneDress, numSceneChanges
    void CountSceneChange();
    // The scene (else the "common" placeholder) under sceneRoot; none when both miss.
    NarrativeScene* CreateScene(const std::string& name, const std::string& animation, bool fallback);
    void DressPlayer();  // the player panel in sceneDress
    engine::Routine WaitSceneAnim();
    std::string lastSceneBeforeNarrator;  // the record "narratorBackground start" replaced

    // The ends (NarrativeCanvasExit.cpp).
    void BookEpisodeProgress();
    void SlideOut();
    void FailEpisode(const std::string& why);  // not booked: message, then home
    void OnRuntimeError(const std::string& message);
    engine::Routine CR_FailExit();

    // The download (NarrativeCanvasDownload.cpp).
    void DownloadFailed(const std::string& error);
    bool TakeDownloadedProgram(const dialogue::CompiledProgramAsset& program, std::string& error);

    // Lines and choices.
    engine::Routine CR_RunLine(std::string text, dialogue::Completion onComplete);
    engine::Routine CR_TextWritting(std::string text);
    engine::Routine CR_DoRunOptions(std::vector<dialogue::Option> options, std::vector<std::string> texts,
                                    dialogue::OptionSelect onSelect);
    engine::Routine CR_DoRunVillaOptions(std::vector<dialogue::Option> options,
                                         std::vector<std::string> texts, dialogue::OptionSelect onSelect);
    // The map could not be built: the set on the ordinary buttons, bought nowhere.
    void ShowVillaOptionsAsButtons();
    std::string OptionId(int index) const;  // currentOptionGroup + "_" + index
    void ShowOptionButtons(bool show);
    // The stage at rest when the running story is dropped: no line or option set waits.
    void ResetStage();
    engine::RoutineId lineRoutine = 0, typingRoutine = 0, optionsRoutine = 0, choiceRoutine = 0;

    // The replay (NarrativeCanvasReplay.cpp, NarrativeCanvasReplayStage.cpp).
    engine::Routine CR_SelectRecordedOption(dialogue::OptionSelect onSelect, int optionId);
    void PictureStage(RuntimeSaveItem& step) const;  // the cast on stage as group texts
    void RestoreCast(const RuntimeSaveItem& step);
    void ClearStage();

    bool failing = false;  // the failure exit has started
};
