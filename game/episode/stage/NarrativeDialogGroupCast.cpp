// NarrativeDialogGroup: placing a cast member in the panel, and the moves in and out.
#include "engine/core/GameObject.h"
#include "engine/tween/Targets.h"
#include "engine/tween/Tween.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/episode/stage/NarrativeDialogGroup.h"

namespace {

constexpr float kEntrySeconds = 0.25f;
// Shorter than the waits in CR_Goout (0.25) and CR_Replace (0.5), so the slide has its full time
// before the avatar is destroyed. Keep that order when changing any of them.
constexpr float kExitSeconds = 0.15f;

void SetLocalX(engine::GameObject& object, float x) {
    engine::SetLocalPosition(object, {x, 0});
}

// Hosted by the core object's Game, so a panel switched off does not stop a walk-in.
engine::Routine EntryMove(engine::Ref<engine::GameObject> avatar) {
    co_await engine::EndOfFrame();
    if (avatar) engine::tween::MoveLocalX(*avatar, 0, kEntrySeconds).SetEase(engine::tween::Ease::OutCubic);
}

void SlideOut(AvatarCabaner& avatar, float to) {
    engine::tween::MoveLocalX(avatar.Owner(), to, kExitSeconds).SetEase(engine::tween::Ease::InOutCubic);
}

}  // namespace

bool NarrativeDialogGroup::SetCabaner(const std::string& name, AvatarDress dress) {
    // The name and label change even when the call returns false: an avatar already standing keeps
    // its look under the new name. Replace is the call that swaps avatars.
    cabanerName = textcase::Lower(name);
    if (labelName) {
        const Cabaners* cast = App::GetCabaners();
        labelName->SetText(cast ? cast->GetInGameName(cabanerName) : "?");
    }
    // Resolved before the early return, so a skin override also applies to a re-dressing.
    dress = SceneSkinManager::GetSkinAsAvatarDress(cabanerName, dress);
    if (avatarInstance) {
        SetDress(dress);
        return false;
    }
    std::string key = name;
    AvatarCabaner* avatar = AvatarCabaner::InstancePrefab(bookKey, key, avatarRoot.Get(), false);
    if (!avatar) {
        key = "player";  // a member without a look of its own stands in the player's
        avatar = AvatarCabaner::InstancePrefab(bookKey, key, avatarRoot.Get(), false);
    }
    if (!avatar) return false;
    // Set before InitWithDress, so the check after it can tell whether the avatar survived
    // loading.
    avatarInstance = avatar;
    avatar->SetRenderOrder(renderOrder);
    avatar->InitWithDress(bookKey, key, dress);
    if (!avatarInstance) return false;  // its rig did not load: the avatar is gone
    SetDress(dress);
    SetLocalX(avatar->Owner(), startPos);
    if (Game* host = App::Game()) host->StartRoutine(EntryMove(&avatar->Owner()));
    spawnTS = App::getTime();
    return true;
}

// The name stays set during the slide, so IsEmpty is false until ReleaseNow; without an avatar the
// release comes at once.
engine::Routine NarrativeDialogGroup::CR_Goout() {
    ShowTalk(false);
    spawnTS = App::getTime();
    if (avatarInstance) {
        SlideOut(*avatarInstance, startPos);
        co_await engine::WaitForSeconds(0.25);
    }
    ReleaseNow();
}

void NarrativeDialogGroup::ReleaseNow() {
    DestroyAvatarSoon();
    cabanerName.clear();
}

void NarrativeDialogGroup::DestroyAvatarSoon() {
    if (!avatarInstance) return;
    const engine::Ref<engine::GameObject> object = &avatarInstance->Owner();
    // Forgotten at once, so a SetCabaner right after it creates a new avatar instead of
    // re-dressing the old one. The delayed destroy works from its own copy of the Ref.
    avatarInstance = nullptr;
    Invoke([object] { engine::Destroy(object.Get()); }, 0.01f);
}

void NarrativeDialogGroup::Replace(const std::string& name, AvatarDress dress,
                                   AvatarExpresion newExpression) {
    ShowTalk(false);
    spawnTS = App::getTime();
    _replacingInCourse = name;
    // Stored only when there is an avatar to swap and a name to place, the case in which
    // CR_Replace reads it.
    if (avatarInstance && !name.empty()) _replacingNextExpression = std::string(NameOf(newExpression));
    StartRoutine(CR_Replace(name, dress));
}

// Takes the name by value, because the caller's string may be gone when the waits end.
engine::Routine NarrativeDialogGroup::CR_Replace(std::string name, AvatarDress dress) {
    // Nobody is placed in this case: the incoming name is held for half a second and then dropped.
    if (!avatarInstance || name.empty()) {
        co_await engine::WaitForSeconds(0.5);
        _replacingInCourse.reset();
        co_return;
    }
    SlideOut(*avatarInstance, startPos);
    co_await engine::WaitForSeconds(0.5);
    DestroyAvatarSoon();
    SetCabaner(name, dress);
    // A later replacement started meanwhile owns the incoming name and its expression.
    const bool latest = _replacingInCourse == name;
    // If leo is asked for and mia 0.2 s later, leo's routine finds mia as the incoming name. It
    // then sets only the talk bubble and leaves the pending expression to mia's routine.
    const std::string pending = latest ? _replacingNextExpression.value_or("") : "";
    if (latest) _replacingInCourse.reset();
    SetCabanerExpression(pending, false);
    if (latest) _replacingNextExpression.reset();
}
