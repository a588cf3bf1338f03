/*
 * Spawns a cutscene from a book's template, gives it the caller's callbacks and then leaves its
 * course to animation events. The finish event either destroys the cutscene after a short wait or
 * first opens character creation, which destroys it in turn. Both ways end in OnDestroy, where the
 * fade is lowered and onComplete is called, so the caller goes on only when the object is gone.
 */
#include "game/episode/cutscenes/NarrativeCutScene.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/time/Time.h"
#include "game/avatars/CharacterCreationManager.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

static const engine::ComponentRegistration<NarrativeCutScene> registration("NarrativeCutScene");

void NarrativeCutScene::Describe(engine::ComponentType<NarrativeCutScene>& type) {
    type.Field("isCreationIntro", &NarrativeCutScene::isCreationIntro)
        .Method("OnRestoreNarrative", &NarrativeCutScene::OnRestoreNarrative)
        .Method("OnFinish", &NarrativeCutScene::OnFinish);
}

void NarrativeCutScene::Instance(std::string_view bookKey, const std::string& cutscene, Callback onShow,
                                 Callback onHide, Callback onComplete) {
    const std::string folder = LibraryData::PrefabPath(bookKey, "");
    // The plain name wins over the prefixed one: for "intro" the template "intro" is tried first,
    // and "CTS_intro" only if that fails to load.
    auto source = ResourcesEx::Load<engine::Template>(folder + cutscene);
    if (!source) source = ResourcesEx::Load<engine::Template>(folder + "CTS_" + cutscene);
    engine::GameObject* object = source ? engine::Instantiate(*source) : nullptr;
    NarrativeCutScene* player = object ? object->GetComponentInChildren<NarrativeCutScene>(true) : nullptr;
    if (!player) {
        engine::Destroy(object);  // not a cutscene: nothing of it may stay on screen
        // The same closing order as in OnDestroy, so a caller waiting for onComplete is not left
        // hanging. onShow is not called on this path.
        ActionExtensions::SafeInvoke(onHide);
        TransitionFX::Stop();
        ActionExtensions::SafeInvoke(onComplete);
        return;
    }
    object->SetName(runtimeName);
    player->root = object;
    player->onShow = std::move(onShow);
    player->onHide = std::move(onHide);
    player->onComplete = std::move(onComplete);
    engine::device::SetScreenSleepAllowed(false);
    AudioManager::PlayMusic("Play_Music_Home");
    ActionExtensions::SafeInvoke(player->onShow);
}

void NarrativeCutScene::OnRestoreNarrative() {
    ActionExtensions::SafeInvoke(onHide);
}

void NarrativeCutScene::OnFinish() {
    engine::device::SetScreenSleepAllowed(true);
    // Only the first finish event goes further; a repeated one would open the creation or schedule
    // the destruction again.
    if (std::exchange(isFinishing, true)) return;
    engine::Time::SetTimeScale(1);
    Game* game = App::Game();
    // The creation needs both the template's flag and a book not yet played. With the flag set and
    // the book already played, the cutscene is just destroyed after 0.1 s.
    if (isCreationIntro && game && !game->PlayedBook(App::Book())) {
        TransitionFX::Start(1);
        Invoke([this] { OpenCreation(); }, 0.25f);
        return;
    }
    isCreationIntro = false;
    DestroySoon(0.1f);
}

void NarrativeCutScene::OpenCreation() {
    const engine::Ref<NarrativeCutScene> self = this;
    const bool opened = CharacterCreationManager::Show(
        App::Book(),
        [self] {
            // Lowers the fade raised in OnFinish, now that the creation screen can cover the
            // cutscene. The object is only hidden, because its callbacks are still to come in
            // OnDestroy.
            TransitionFX::Stop();
            if (self && self->root) self->root->SetActive(false);
        },
        [self](engine::GameObject&) {
            // This fade covers the change back to the story; the Stop in OnDestroy lowers it.
            TransitionFX::Start(0);
            if (self) self->DestroySoon(0.1f);
        },
        false);
    // No creation screen: the cutscene ends as for a played book, its black fade with it.
    if (!opened) DestroySoon(0.1f);
}

void NarrativeCutScene::DestroySoon(float seconds) {
    // The core hosts the wait: the cutscene is hidden while the creation runs.
    const engine::Ref<engine::GameObject> doomed = root ? root : engine::Ref<engine::GameObject>(&Owner());
    // The lambda holds only the doomed object and not this component. Without a Game there is
    // nothing to host the wait, so the object goes at once.
    if (Game* host = App::Game()) {
        host->Invoke([doomed] { engine::Destroy(doomed.Get()); }, seconds);
    } else {
        engine::Destroy(doomed.Get());
    }
}

void NarrativeCutScene::OnDestroy() {
    engine::device::SetScreenSleepAllowed(true);  // also when it goes before its finish event
    // onHide is invoked here even when OnRestoreNarrative has already done so; its receiver must
    // cope with a second call.
    ActionExtensions::SafeInvoke(onHide);
    TransitionFX::Stop();
    ActionExtensions::SafeInvoke(onComplete);
}
