/*
 * Runs the fade overlays as independent scene objects: Start makes one from the template and gives
 * it the runtime name, and Stop and Find later recognise it by that name. An overlay plays its
 * entrance when it wakes, and Leave carries it through the exit to its own removal.
 */
#include "game/core/curtain/TransitionFX.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "engine/ui/Image.h"

static const engine::ComponentRegistration<TransitionFX> registration("TransitionFX");

void TransitionFX::Describe(engine::ComponentType<TransitionFX>& type) {
    type.Field("anim", &TransitionFX::anim);
}

void TransitionFX::Start(int fxID) {
    const auto prefab = engine::Resources::Load<engine::Template>(TemplatePath);
    if (!prefab) return;
    engine::GameObject* overlay = engine::Instantiate(*prefab);
    overlay->SetName(std::string(runtimeName));
    // Only 1 recolours the overlay; other values, not just 0, keep the template's colour.
    if (fxID != 1) return;
    if (auto* image = overlay->GetComponentInChildren<engine::ui::Image>())
        image->color = engine::Color{0, 0, 0, 1};
}

void TransitionFX::Stop() {
    for (TransitionFX* overlay : engine::FindObjectsOfType<TransitionFX>()) {
        if (overlay->Name() != runtimeName || overlay->leaving) continue;
        overlay->StartRoutine(overlay->Leave());
        return;
    }
}

TransitionFX* TransitionFX::Find() {
    engine::GameObject* found = engine::GameObject::Find(runtimeName);
    return found ? found->GetComponent<TransitionFX>() : nullptr;
}

void TransitionFX::Awake() {
    if (anim) anim->Play("FX-0-In");
}

engine::Routine TransitionFX::Leave() {
    // Raised before the wait, so a Stop that comes while this overlay is fading out passes over
    // it.
    leaving = true;
    if (anim) anim->Play("FX-0-Out");
    co_await engine::WaitForSeconds(LeaveSeconds);
    engine::Destroy(&Owner());
}
