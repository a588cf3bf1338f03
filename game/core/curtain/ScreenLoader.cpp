#include "game/core/curtain/ScreenLoader.h"

#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"

static const engine::ComponentRegistration<ScreenLoader> registration("ScreenLoader");

void ScreenLoader::Describe(engine::ComponentType<ScreenLoader>& type) {
    type.Field("timeIn", &ScreenLoader::timeIn)
        .Field("timeOut", &ScreenLoader::timeOut)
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
    copy->SetName(std::string(ObjectName));
    curtain->sceneName = newScreen;
    curtain->manualFadeOut = manualFadeOut;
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
    if (auto* curtain = engine::FindObjectOfType<ScreenLoader>()) curtain->StartRoutine(curtain->IFadeOut());
}

ScreenLoader* ScreenLoader::IsOpen() {
    engine::GameObject* found = engine::GameObject::Find(ObjectName);
    return found ? found->GetComponent<ScreenLoader>() : nullptr;
}

void ScreenLoader::PlayAnim(std::string_view name) {
    if (anim) anim->Play(name);
    if (name == "in") {
        Invoke([this] { OnFinishIn(); }, timeIn);
    } else if (name == "out") {
        Invoke([this] { OnFinishExit(); }, timeOut);
    }
}

void ScreenLoader::OnFinishIn() {
    engine::SceneManager::LoadScene(sceneName);
    if (!manualFadeOut) StartRoutine(IFadeOut());
}

engine::Routine ScreenLoader::IFadeOut() {
    co_await engine::EndOfFrame();
    PlayAnim("out");
}

void ScreenLoader::OnFinishExit() {
    engine::Destroy(&Owner());
}
