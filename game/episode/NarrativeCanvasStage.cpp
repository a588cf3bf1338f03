// NarrativeCanvas: the background scene commands ("scene", "sceneFlash", "sceneDress",
// "narratorBackground") and the scene change routine. Every change registers the scene
// record the autosave keeps, also while a replay runs, so a resume rebuilds the stage.
#include <string_view>

#include "dialogue/runtime/Runner.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/NarrativeDialogSnapshot.h"
#include "game/episode/stage/NarrativeOption.h"
#include "game/episode/stage/NarrativeScene.h"

namespace {

// Changes the background in two stages: a command updates the dress, the change count and the
// scene record at once, and a routine then does the visible work. Between the two,
// RuntimeProgress_IsPlaying ends the command during a replay, so state that must survive a resume
// has to be set before that call. The completion travels from the command into the routine, which
// calls it on each way out, since the script waits for it. waitingSceneAnim links a new scene to
// the routine: it is raised before the scene is created and polled by WaitSceneAnim within a time
// budget.
constexpr std::string_view kNarratorPrefix = "narrator_";
constexpr const char* kNarratorBackdrop = "narrator_night";
constexpr double kSceneAnimBudget = 8;  // scaled seconds
constexpr double kSceneAnimStep = 0.05;
constexpr float kNarratorPanelDrop = -250;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

void SetNarratorPanelY(const engine::Ref<NarrativeDialogGroup>& narrator, float y) {
    if (narrator) narrator->Owner().Rect().anchoredPosition = {0, y};
}

void SetPanelObject(const engine::Ref<NarrativeDialogGroup>& panel, bool active) {
    if (panel) panel->Owner().SetActive(active);
}

// Case counts and the underscore is needed: "narrator_night" is a narrator scene, "Narrator_night"
// and "narrator" are not.
bool IsNarratorScene(std::string_view name) {
    return name.starts_with(kNarratorPrefix);
}

}  // namespace

void NarrativeCanvas::RegisterCommands_Stage() {
    AddBlockingCommand("scene", &NarrativeCanvas::Command_Scene);
    AddBlockingCommand("sceneFlash", &NarrativeCanvas::Command_SceneFlash);
    AddBlockingCommand("sceneDress", &NarrativeCanvas::Command_SceneDress);
    AddBlockingCommand("actor", &NarrativeCanvas::Command_Actor);
    AddBlockingCommand("showtop", &NarrativeCanvas::Command_ShowTop7);
    AddBlockingCommand("cabanerIntro", &NarrativeCanvas::Command_CabanerIntro);
    AddBlockingCommand("goout", &NarrativeCanvas::Command_Goout);
    AddBlockingCommand("hideText", &NarrativeCanvas::Command_HideText);
    AddBlockingCommand("hidePanel", &NarrativeCanvas::Command_HidePanel);
    AddBlockingCommand("lights", &NarrativeCanvas::Command_Lights);
    AddBlockingCommand("switchView", &NarrativeCanvas::Command_SwitchView);
}

// The runner has to exist already, and the handler captures this, so the canvas must outlive it.
void NarrativeCanvas::RegisterCommands_S5() {
    GetScriptRunner()->AddCommandHandler(
        "narratorBackground", [this](const std::vector<std::string>& p, dialogue::Completion done) {
            Command_NarratorBackground(p, std::move(done));
        });
    RegisterCommands_TryOutfit();
}

// Packs sceneDress and numSceneChanges as they are now, so callers update both first.
void NarrativeCanvas::RegisterScene(const std::string& name, const std::string& animation) {
    OnRegisterRuntimeScene(name, animation, std::string(NameOf(sceneDress)), numSceneChanges);
}

void NarrativeCanvas::CountSceneChange() {
    // A replay starts from the recorded count, which holds the changes it passes again.
    if (!runtimePlayback) ++numSceneChanges;
}

// Expects the dress, the scene name and optionally an animation, "In" by default.
void NarrativeCanvas::Command_Scene(const std::vector<std::string>& parameters, dialogue::Completion done) {
    AudioManager::PlayMusic("Play_Music_Story");
    // Too few parameters complete the command at once, so the script goes on without a scene
    // change.
    if (parameters.size() < 2) return done();
    const std::string animation = parameters.size() > 2 ? parameters[2] : "In";
    waitingSceneAnim = true;
    sceneDress = Core::Util::StringToAvatarDress(parameters[0]);
    // Counted before registering, so the record includes this change, and before the replay check,
    // so nextScene follows the script during a replay as well.
    CountSceneChange();
    RegisterScene(parameters[1], animation);
    if (RuntimeProgress_IsPlaying(done, "scene")) return;
    // The first scene, count 1, appears without a fade at normal speed. From the second on, the
    // stage fades and time runs four times as fast.
    const bool fade = numSceneChanges > 1;
    StartRoutine(CR_Scene(fade, parameters[1], animation, std::move(done), fade ? 4.0f : 1.0f));
}

// Without an avatar the panel is set up from scratch; with one, the existing avatar is dressed
// again and kept. Either way the panel then stores the dress.
void NarrativeCanvas::DressPlayer() {
    if (!groupPlayer) return;
    if (!groupPlayer->avatarInstance) {
        groupPlayer->SetCabaner("player", sceneDress);
    } else {
        groupPlayer->avatarInstance->InitWithDress(groupPlayer->bookKey, "Player", sceneDress);
    }
    groupPlayer->SetDress(sceneDress);
}

// Returns null without a scene root or when no prefab is found. With fallback, the common
// placeholder is tried before giving up.
NarrativeScene* NarrativeCanvas::CreateScene(const std::string& name, const std::string& animation,
                                             bool fallback) {
    if (!sceneRoot) return nullptr;
    NarrativeScene* scene =
        NarrativeScene::InstancePrefab(sharedParams.bookKey, name, animation, sceneRoot.Get());
    if (!scene && fallback)
        scene = NarrativeScene::InstancePrefab("common", "placeholder", animation, sceneRoot.Get());
    if (!scene) return nullptr;
    zscene -= 0.1f;  // kept for the record: the sibling order already puts it in front
    return scene;
}

// Polls about 160 times at most: 8 divided by 0.05. At time scale 4 that is some 2 real seconds. A
// flag that is never lowered therefore delays the script but does not hold it for good.
engine::Routine NarrativeCanvas::WaitSceneAnim() {
    for (double budget = kSceneAnimBudget; waitingSceneAnim && budget > 0; budget -= kSceneAnimStep)
        co_await engine::WaitForSeconds(kSceneAnimStep);
}

// The strings are taken by value because the routine goes on after the command, and the parameters
// it was given, are gone.
engine::Routine NarrativeCanvas::CR_Scene(bool fade, std::string name, std::string animation,
                                          dialogue::Completion done, float speed) {
    const bool narrator = IsNarratorScene(name);
    if (fade) {
        TransitionFX::Start(0);
        co_await engine::WaitForSeconds(0.15);
        // Each exit is awaited in turn, so the slots and then the top bar have finished leaving
        // before the stage is rebuilt.
        for (const auto& slot : groupCabaners) {
            if (slot) co_await slot->CR_Goout();
        }
        for (const auto& portrait : groupSnapshot) {
            if (portrait) co_await portrait->CR_Goout();
        }
    }
    DressPlayer();
    SetActive(dialogCanvas, false);
    for (const auto& panel : {groupSRText, groupNarrator, groupPlayer}) {
        if (panel) panel->ShowText(false);
    }
    SetActive(topCabanersBar, false);
    for (const auto& slot : groupCabaners) {
        if (slot) slot->ShowText(false);
    }
    // The scale is global, so both the failure branch and the normal path must set it back to 1.
    engine::Time::SetTimeScale(speed);

    // Listed before CreateScene, so the new scene is not in the list. If creation fails, nothing
    // is destroyed and the old scene stays up.
    std::vector<engine::Ref<engine::GameObject>> previous;
    for (std::size_t i = 0; sceneRoot && i < sceneRoot->ChildCount(); ++i)
        previous.emplace_back(sceneRoot->Child(i));
    if (!CreateScene(name, animation, true)) {
        SetActive(separatorUI, true);
        SetActive(dialogCanvas, true);
        engine::Time::SetTimeScale(1);
        // A faded change must not leave the stage under the fade.
        if (fade) TransitionFX::Stop();
        done();
        co_return;
    }
    // A narrator scene has no player panel or separator, and its narrator panel sits 250 lower. An
    // ordinary scene undoes all three, the separator once its animation is over.
    SetPanelObject(groupPlayer, !narrator);
    if (narrator) SetActive(separatorUI, false);
    SetNarratorPanelY(groupNarrator, narrator ? kNarratorPanelDrop : 0);
    // The command has registered this scene already. Doing it again packs the dress and the count
    // held after the waits above.
    RegisterScene(name, animation);
    // The callback keeps its own copy of the list, since the routine may have ended by then. The
    // old scenes stay for 0.1 behind the new one.
    Invoke(
        [previous] {
            for (const auto& object : previous) engine::Destroy(object.Get());
        },
        0.1f);

    co_await WaitSceneAnim();
    engine::Time::SetTimeScale(1);
    if (!narrator) SetActive(separatorUI, true);
    SetActive(dialogCanvas, true);
    if (fade) {
        // Before the completion: a runner that goes on at once may show an option set now.
        for (const auto& slot : groupCabaners) {
            if (slot) slot->ShowText(false);
        }
        for (const auto& button : optionsButtons) {
            if (button) button->Owner().SetActive(false);
        }
        TransitionFX::Stop();
        RemoveAffinityGFX();
    }
    co_await engine::WaitForSeconds(0.1);
    done();
}

// Needs all three parameters, unlike "scene", and leaves the change count alone.
void NarrativeCanvas::Command_SceneFlash(const std::vector<std::string>& parameters,
                                         dialogue::Completion done) {
    if (parameters.size() < 3) return done();
    // The state of the flash survives a replay: the dress, and the record of the scene.
    sceneDress = Core::Util::StringToAvatarDress(parameters[0]);
    RegisterScene(parameters[1], parameters[2]);
    if (RuntimeProgress_IsPlaying(done, "sceneFlash")) return;
    // Raised after the replay check, so a replayed flash does not leave the flag up.
    waitingSceneAnim = true;
    DressPlayer();
    TransitionFX::Start(0);
    SetActive(dialogCanvas, false);
    StartRoutine(CR_SceneFlash(parameters[1], parameters[2], std::move(done)));
}

engine::Routine NarrativeCanvas::CR_SceneFlash(std::string name, std::string animation,
                                               dialogue::Completion done) {
    co_await engine::WaitForSeconds(0.25);
    // The old scenes go while the flash covers the stage, before CR_Scene creates the new one.
    Core::Util::DeleteChilds(sceneRoot.Get(), nullptr);
    TransitionFX::Stop();
    // Without the fade the cast keeps its slots. CR_Scene also takes over the completion, so it is
    // not called here.
    co_await CR_Scene(false, std::move(name), std::move(animation), std::move(done), 1);
}

// Changes the stored dress and the record but redraws no one: the new dress shows when a panel is
// next dressed.
void NarrativeCanvas::Command_SceneDress(const std::vector<std::string>& parameters,
                                         dialogue::Completion done) {
    if (!parameters.empty()) {
        sceneDress = Core::Util::StringToAvatarDress(parameters[0]);
        // The record carries the dress, so a resume dresses the stage as it is now.
        RuntimeSceneItem record = RuntimeSceneItem::Parse(nextScene);
        // Before the first scene there is no record to update. Later the same scene and animation
        // are registered again with the new dress.
        if (!record.scene.empty()) RegisterScene(record.scene, record.anim);
    }
    done();
}

void NarrativeCanvas::Command_NarratorBackground(const std::vector<std::string>& parameters,
                                                 dialogue::Completion done) {
    AudioManager::PlayMusic("Play_Music_Story");
    if (parameters.empty()) return done();
    const std::string mode = textcase::Lower(parameters[0]);
    CountSceneChange();
    if (mode == "start") {
        // A second "start" while the backdrop is up keeps the scene saved by the first. Otherwise
        // the backdrop would be saved as the scene it covers, and "end" would register it again.
        if (!IsNarratorScene(RuntimeSceneItem::Parse(nextScene).scene)) lastSceneBeforeNarrator = nextScene;
        RegisterScene(kNarratorBackdrop, "In");
    } else if (mode == "end") {
        // The backdrop goes: a resume must rebuild the scene it covered.
        const RuntimeSceneItem covered = RuntimeSceneItem::Parse(lastSceneBeforeNarrator);
        // Scene and animation come from the saved record, but the dress and count are the current
        // ones, so a dress changed under the narrator is kept.
        if (!covered.scene.empty()) RegisterScene(covered.scene, covered.anim);
    }
    if (RuntimeProgress_IsPlaying(done, "narratorBackground")) return;
    StartRoutine(CR_SceneNarrator(mode, std::move(done)));
}

// The search includes inactive scenes, because "start" hides the covered ones and "end" has to
// find them again.
engine::Routine NarrativeCanvas::CR_SceneNarrator(std::string mode, dialogue::Completion done) {
    std::vector<NarrativeScene*> scenes =
        sceneRoot ? sceneRoot->GetComponentsInChildren<NarrativeScene>(true) : std::vector<NarrativeScene*>{};
    if (mode == "start") {
        std::vector<engine::Ref<engine::GameObject>> covered;
        for (NarrativeScene* scene : scenes) covered.emplace_back(&scene->Owner());
        waitingSceneAnim = true;  // its own wait: a flag left by a replayed "scene" must not count
        // No placeholder is used here. On failure the stage has not been touched yet, so lowering
        // the flag and completing is enough.
        if (!CreateScene(kNarratorBackdrop, "In", false)) {
            waitingSceneAnim = false;
            done();
            co_return;
        }
        ShowNarratorUI(true);
        // scenes was gathered before the backdrop was created, so the backdrop is not among those
        // hidden. They are kept, not destroyed, for "end" to show again.
        for (const auto& object : covered) SetActive(object, false);
        SetPanelObject(groupPlayer, false);
        SetActive(separatorUI, false);
        SetNarratorPanelY(groupNarrator, kNarratorPanelDrop);
        co_await WaitSceneAnim();
        co_await engine::WaitForSeconds(0.1);
        done();
        co_return;
    }
    if (mode == "end") {
        // Stays true with no scenes at all. The names are compared exactly, so the backdrop object
        // must carry the plain name without a suffix.
        bool onlyBackdrop = true;
        for (NarrativeScene* scene : scenes)
            onlyBackdrop = onlyBackdrop && scene->Owner().Name() == kNarratorBackdrop;
        // With no scene to go back to, the backdrop is left in place and only the panels change.
        if (onlyBackdrop) {
            ShowNarratorUI(false);
            SetNarratorPanelY(groupNarrator, 0);
            SetPanelObject(groupPlayer, true);
            SetPanelObject(groupNarrator, false);
            done();
            co_return;
        }
        for (NarrativeScene* scene : scenes) {
            if (scene->Owner().Name() == kNarratorBackdrop) {
                const engine::Ref<engine::GameObject> backdrop = &scene->Owner();
                // The delayed callback holds its own reference, as the loop is over when it runs.
                Invoke([backdrop] { engine::Destroy(backdrop.Get()); }, 0.01f);
            } else {
                scene->Owner().SetActive(true);
            }
        }
        ShowNarratorUI(false);
        SetPanelObject(groupPlayer, true);
        SetActive(separatorUI, true);
        SetNarratorPanelY(groupNarrator, 0);
    }
    // Also reached with a mode that is neither "start" nor "end", which then only waits and
    // completes.
    co_await engine::WaitForSeconds(0.1);
    done();
}

// The two directions are not mirror images: turning it on also hides the texts and the top bar,
// and turning it off leaves those for later lines to show.
void NarrativeCanvas::ShowNarratorUI(bool on) {
    SetActive(dialogCanvas, !on);
    if (on) {
        for (const auto& panel : {groupNarrator, groupSRText, groupPlayer}) {
            if (panel) panel->ShowText(false);
        }
        SetActive(topCabanersBar, false);
        for (const auto& slot : groupCabaners) {
            if (slot) slot->ShowText(false);
        }
    }
    for (const auto& slot : groupCabaners) SetPanelObject(slot, !on);
    for (const auto& portrait : groupSnapshot) {
        if (!portrait) continue;
        if (on) {
            portrait->Owner().SetActive(false);
        } else if (portrait->IsEmpty()) {
            portrait->Prepare();  // shown, without an empty picture
        } else {
            portrait->Owner().SetActive(true);
        }
    }
}

// Speeds the animation up instead of stopping it, so it still runs to its end: 2 seconds pass in
// 0.02.
void NarrativeCanvas::FinishSceneAnim() {
    engine::Animator* animator = sceneRoot ? sceneRoot->GetComponentInChildren<engine::Animator>() : nullptr;
    if (animator) animator->SetSpeed(100);
}

// Removes the instances made at run time, known by their "(Clone)" suffix, and leaves the fixed
// children of affinityRoot. Destruction is delayed, so the child indices do not shift during the
// loop.
void NarrativeCanvas::RemoveAffinityGFX() {
    for (const auto& slot : groupCabaners) {
        if (!slot || !slot->affinityRoot) continue;
        for (std::size_t i = 0; i < slot->affinityRoot->ChildCount(); ++i) {
            engine::GameObject* effect = slot->affinityRoot->Child(i);
            if (!effect->Name().ends_with("(Clone)")) continue;
            const engine::Ref<engine::GameObject> doomed = effect;
            Invoke([doomed] { engine::Destroy(doomed.Get()); }, 0.1f);
        }
    }
}
