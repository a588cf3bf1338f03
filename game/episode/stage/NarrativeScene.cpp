/*
 * Creates a book's background scene from a template, starts its animation and passes the
 * animation's events on to NarrativeCanvas. InstancePrefab returns a scene that is already
 * playing. From then on the clip drives the flow by raising events, and the canvas is looked up
 * when one arrives, so a scene can exist without a canvas.
 */
#include "game/episode/stage/NarrativeScene.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/episode/NarrativeCanvas.h"

static const engine::ComponentRegistration<NarrativeScene> registration("NarrativeScene");

void NarrativeScene::Describe(engine::ComponentType<NarrativeScene>& type) {
    type.Field("anm", &NarrativeScene::anm)
        .Field("header", &NarrativeScene::header)
        .Method("EndCutscene", &NarrativeScene::EndCutscene)
        .Method("ShowSeparator", &NarrativeScene::ShowSeparator);
}

NarrativeScene* NarrativeScene::InstancePrefab(std::string_view bookKey, const std::string& name,
                                               const std::string& animation, engine::GameObject* parent) {
    const std::string folder =
        std::string(LibraryData::RESOURCES_ROOT_PATH_DATA) + std::string(bookKey) + "/Scenes/";
    auto source = ResourcesEx::Load<engine::Template>(folder + "Scene_" + name);
    if (!source) source = ResourcesEx::Load<engine::Template>(folder + name);
    if (!source) return nullptr;
    engine::GameObject* object = engine::Instantiate(*source, parent);
    // The object takes the bare name whichever template was found, so Scene_villa_day also ends up
    // as "villa_day".
    object->SetName(name);
    NarrativeScene* scene = object->GetComponent<NarrativeScene>();
    if (!scene) {
        engine::Destroy(object);  // not a scene: nothing of it stays on stage
        return nullptr;
    }
    scene->PlayAnim(animation);
    return scene;
}

void NarrativeScene::PlayAnim(const std::string& name) {
    // Fetched again on each call, which replaces any animator set in the template with the one on
    // this object, or with none.
    anm = Owner().GetComponent<engine::Animator>();
    if (anm) anm->Play(name);
}

void NarrativeScene::EndCutscene(const std::string&) {
    if (NarrativeCanvas::GetInstance()) StartRoutine(CR_EndCutscene());
}

engine::Routine NarrativeScene::CR_EndCutscene() {
    co_await engine::WaitForSeconds(0.25);
    // The canvas is looked up a second time because it may have gone during the quarter-second
    // wait.
    if (NarrativeCanvas* canvas = NarrativeCanvas::GetInstance()) canvas->waitingSceneAnim = false;
}

void NarrativeScene::ShowSeparator() {
    if (!narrativeRef) narrativeRef = NarrativeCanvas::GetInstance();
    if (narrativeRef) narrativeRef->ShowSeparator();
}
