/*
 * Covers a scene change with an animated curtain. Open creates the curtain and plays "in"; a timer
 * then calls OnFinishIn, which loads the scene and, unless the fade-out is manual, starts
 * IFadeOut. That plays "out", whose timer ends in OnFinishExit destroying the curtain. With a
 * manual fade-out the curtain stays until FadeOut is called.
 */
#include "game/core/curtain/ScreenLoader.h"

#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"

static const engine::ComponentRegistration<ScreenLoader> registration("ScreenLoader");

void ScreenLoader::Describe(engine::ComponentType<ScreenLoader>& type) {
    type.Field("timeIn", &ScreenLoader::timeIn)
        .Field("timeOut", &ScreenLoader::timeOut)
        .Field("speedIn", &ScreenLoader::speedIn)
        .Field("speedOut", &ScreenLoader::speedOut)
        .Field("curtainSkeleton", &ScreenLoader::curtainSkeleton)
        .Field("anim", &ScreenLoader::anim);
}

void ScreenLoader::Open(const std::string& newScreen, bool manualFadeOut) {
    ScreenLoader* previous = IsOpen();
    const bool covering = previous != nullptr;
    if (previous) engine::Destroy(&previous->Owner());  // dead at once: IsOpen no longer sees it
    const auto prefab = engine::Resources::Load<engine::Template>(TemplatePath);
    engine::GameObject* copy = prefab ? engine::Instantiate(*prefab) : nullptr;
    ScreenLoader* curtain = copy ? copy->GetComponent<ScreenLoader>() : nullptr;
    if (!curtain) {
        // No curtain to hide behind: change the scene all the same.
        engine::Destroy(copy);
        engine::SceneManager::LoadScene(newScreen);
        return;
    }
    curtain->StopAllRoutines();
    // IsOpen searches by this name, so a copy left with another name would not be recognised as an
    // open curtain.
    copy->SetName(std::string(ObjectName));
    curtain->sceneName = newScreen;
    curtain->manualFadeOut = manualFadeOut;
    if (curtain->curtainSkeleton) curtain->curtainSkeleton->Initialize(false);
    // The screen was already covered, so the closing animation is skipped. "still" sets no timer
    // in PlayAnim, which is why OnFinishIn has to be called directly.
    if (covering) {
        curtain->PlayAnim("still");
        curtain->OnFinishIn();
    } else {
        curtain->PlayAnim("in");
    }
    // The load takes effect at the end of the frame, so the curtain is marked in time.
    engine::DontDestroyOnLoad(copy);
}

void ScreenLoader::FadeOut() {
    // The curtain is found by type here, not by name as in IsOpen; with none present the call does
    // nothing.
    if (auto* curtain = engine::FindObjectOfType<ScreenLoader>()) curtain->StartRoutine(curtain->IFadeOut());
}

ScreenLoader* ScreenLoader::IsOpen() {
    engine::GameObject* found = engine::GameObject::Find(ObjectName);
    return found ? found->GetComponent<ScreenLoader>() : nullptr;
}

void ScreenLoader::PlayAnim(std::string_view name) {
    skeleton::SkeletonGraphicMultiObject* rig = curtainSkeleton.Get();
    if (rig && rig->GetAnimationState()) rig->GetAnimationState()->ClearTrack(0);
    if (anim) anim->Play(name);
    if (name == "in") {
        PlayRig("in", speedIn);
        // The next step follows timeIn, not the end of the animation, so a change to speedIn may
        // need a matching change to timeIn. The same holds for speedOut and timeOut.
        Invoke([this] { OnFinishIn(); }, timeIn);
    } else if (name == "out") {
        PlayRig("out", speedOut);
        Invoke([this] { OnFinishExit(); }, timeOut);
    }
    if (rig) {
        // The first frame already shows the new pose.
        rig->UpdateSkeleton(0);
        rig->Owner().SetActive(true);
    }
}

void ScreenLoader::PlayRig(std::string_view name, float speed) {
    if (!curtainSkeleton) return;
    auto entry = curtainSkeleton->SetAnimation(0, name, false);
    if (entry && entry.value()) entry.value()->timeScale = speed;
}

void ScreenLoader::OnFinishIn() {
    engine::SceneManager::LoadScene(sceneName);
    if (!manualFadeOut) StartRoutine(IFadeOut());
}

engine::Routine ScreenLoader::IFadeOut() {
    // The requested scene load takes effect at the end of the frame, so waiting for it keeps the
    // curtain from starting to open earlier.
    co_await engine::EndOfFrame();
    PlayAnim("out");
}

void ScreenLoader::OnFinishExit() {
    engine::Destroy(&Owner());
}
