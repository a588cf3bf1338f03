// NarrativeCanvas: the stage commands besides the scenes: the views, the text panels, the
// bottom panel, the lights, a cast member's introduction and the story's cutscenes.
#include "dialogue/runtime/Runner.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/core/cast/BookCharacterCard.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/cutscenes/CabanerCTS.h"
#include "game/episode/cutscenes/NarrativeCutScene.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/SwitchViewController.h"
#include "game/episode/stage/SwitchViewTransition.h"

namespace {

// Runs the story's commands for views, panels, lights, introductions and cutscenes. A handler asks
// RuntimeProgress_IsPlaying whether the command is being replayed and, if so, returns and leaves
// `done` to that call. Otherwise it starts its effect and calls `done` at once, without waiting
// for tweens. The two cutscene commands instead hand `done` to the cutscene's last callback, after
// the canvas has been switched off and on again. View changes and new cards are also written to
// runtimeSave, when there is one.
constexpr float kPanelMoveSeconds = 0.7f;
// Anchored y of the separator panel when it is out of the way; its place on the stage is y 0, as
// "lights on" uses it.
constexpr float kPanelAway = -1000;
constexpr float kLightsSeconds = 0.75f;

void MovePanel(engine::GameObject& panel, float y) {
    engine::tween::MoveAnchoredY(panel, y, kPanelMoveSeconds).SetEase(engine::tween::Ease::InOutQuart);
}

void DisableAnimator(const engine::Ref<engine::GameObject>& object) {
    if (!object) return;
    // The animator is switched off so that it and the panel tween do not both drive the same
    // object.
    if (auto* animator = object->GetComponent<engine::Animator>()) animator->SetEnabled(false);
}

// A cutscene destroyed with the episode scene (or the game) does not play the story on.
bool StageStillPlays(const engine::Ref<NarrativeCanvas>& canvas) {
    // The cutscene's own callbacks switch the canvas owner off and on, so this passes at the end
    // only once the owner is active again.
    return canvas && canvas->IsActiveAndEnabled();
}

// Puts one space between words: {"a", "b"} gives "a b", and an empty list gives an empty string.
std::string JoinWords(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

}  // namespace

void NarrativeCanvas::Command_SwitchView(const std::vector<std::string>& parameters,
                                         dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "switchView")) return;
    // A missing word becomes an empty string, which matches neither view, so the command only
    // completes.
    const std::string word = parameters.empty() ? "" : textcase::Lower(parameters[0]);
    if (word == "body" || word == "close") {
        const bool close = word == "close";
        // Recorded before the controller is tested, so the save holds the view even when there is
        // nothing to switch.
        OnRegisterRuntimeView(close ? "CLOSE" : "BODY");
        if (switchViewController)
            switchViewController->SwitchView(close ? SwitchViewController::SwitchViewStatus::CLOSE
                                                   : SwitchViewController::SwitchViewStatus::BODY);
    }
    done();
}

void NarrativeCanvas::Command_HideText(const std::vector<std::string>&, dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "hideText")) return;
    // Only the first two cast panels are covered. A shorter list puts null in their place, which
    // the test in the loop skips.
    for (const auto& panel :
         {groupPlayer, groupCabaners.size() > 0 ? groupCabaners[0] : nullptr,
          groupCabaners.size() > 1 ? groupCabaners[1] : nullptr, groupNarrator, groupSRText}) {
        if (panel) panel->ShowText(false);
    }
    done();
}

void NarrativeCanvas::Command_HidePanel(const std::vector<std::string>&, dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "hidePanel")) return;
    DisableAnimator(separatorUI);
    // The slide goes on for 0.7 seconds after `done` has let the story continue.
    if (separatorUI) MovePanel(*separatorUI, kPanelAway);
    done();
}

void NarrativeCanvas::Command_Lights(const std::vector<std::string>& parameters, dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "lights")) return;
    DisableAnimator(separatorUI);
    engine::Animator* animator = sceneRoot ? sceneRoot->GetComponentInChildren<engine::Animator>() : nullptr;
    engine::ui::Image* image = sceneRoot ? sceneRoot->GetComponentInChildren<engine::ui::Image>() : nullptr;
    // Both parts are needed: without the animator or the image, neither the panel nor the tint
    // changes.
    if (animator && image) {
        animator->SetEnabled(false);
        const std::string word = parameters.empty() ? "" : textcase::Lower(parameters[0]);
        // One level fills red, green and blue, so the tint stays grey: "on" gives 1 with the panel
        // at 0, "off" gives 0.2 and "black" gives 0, both with the panel at -1000. Any other word
        // starts no tween.
        const auto light = [&](float panelY, float level) {
            if (separatorUI) MovePanel(*separatorUI, panelY);
            engine::tween::Tint(*image, engine::Color{level, level, level, 1}, kLightsSeconds);
        };
        if (word == "on") light(0, 1);
        if (word == "off") light(kPanelAway, 0.2f);
        if (word == "black") light(kPanelAway, 0);
    }
    done();
}

void NarrativeCanvas::Command_CabanerIntro(const std::vector<std::string>& parameters,
                                           dialogue::Completion done) {
    if (!varsRAM) return done();
    // A name may arrive split into several parameters, so they are joined again before the lookup.
    // This comes before the replay check, so a replay adds and registers the card too.
    const BookCharacterCard card = varsRAM->AddCharacterCard(JoinWords(parameters));
    OnRegisterRuntimeNewCard(card);
    if (RuntimeProgress_IsPlaying(done, "cabanerIntro")) return;
    // With no key there is no cutscene to show; the scene animation is still finished, as it is
    // after a played introduction.
    if (debugFastMode || card.keyName.empty()) {
        FinishSceneAnim();
        return done();
    }
    // The callbacks run later, when the canvas may be gone, so they hold a Ref and test it before
    // use.
    const engine::Ref<NarrativeCanvas> self = this;
    CabanerCTS::Instance(
        sharedParams.bookKey, card.keyName,
        [self] {
            if (self) self->Owner().SetActive(false);
        },
        [self] {
            if (self) self->Owner().SetActive(true);
        },
        [self, done = std::move(done)] {
            if (!StageStillPlays(self)) return;
            self->FinishSceneAnim();
            done();
        });
}

void NarrativeCanvas::Command_CutScene(const std::vector<std::string>& parameters,
                                       dialogue::Completion done) {
    if (RuntimeProgress_IsPlaying(done, "cutscene")) return;
    if (parameters.empty() || parameters[0].empty()) return done();
    const engine::Ref<NarrativeCanvas> self = this;
    NarrativeCutScene::Instance(
        sharedParams.bookKey, parameters[0],
        [self] {
            if (self) self->Owner().SetActive(false);
        },
        [self] {
            if (!self) return;
            // Hidden before the owner is activated, so that these two groups do not come back on
            // screen with the canvas.
            for (const auto& panel : {self->groupNarrator, self->groupSRText}) {
                if (panel) panel->ShowGroup(false);
            }
            self->Owner().SetActive(true);
            // A name chosen in the cutscene's creation is used at once.
            if (self->varsRAM && App::Game())
                self->varsRAM->SetValue("$playername", App::Game()->PlayerNameGet(sharedParams.bookKey));
        },
        [self, done = std::move(done)] {
            if (StageStillPlays(self)) done();
        });
}

// Points the controller at the current group's transition; without a group or controller the old
// focus stays.
void NarrativeCanvas::CheckSwitchViewFocus() {
    if (!currentGroup || !switchViewController) return;
    switchViewController->SetCurrentFocus(currentGroup->Owner().GetComponent<SwitchViewTransition>());
}

void NarrativeCanvas::OnRegisterRuntimeView(const std::string& view) {
    // Each call overwrites the last view, so only the latest one is kept.
    if (runtimeSave) runtimeSave->view = view;
}

void NarrativeCanvas::OnRegisterRuntimeNewCard(const BookCharacterCard& card) {
    if (!runtimeSave) return;
    // The card list is optional and is created with the first card. Nothing here filters
    // duplicates.
    if (!runtimeSave->Cards) runtimeSave->Cards.emplace();
    runtimeSave->Cards->push_back(card.GetPack());
}
