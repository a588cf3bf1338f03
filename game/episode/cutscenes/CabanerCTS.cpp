/*
 * Presents a cast member in a short animated scene and reports its stages through three callbacks.
 * Instance creates the object inactive, fills it and activates it; OnEnable then hides the screen
 * and starts CR_LoadCabaner, which swaps the screen in behind the transition and loads the avatar.
 * The PlayAnimCTS methods are exposed by name and drive the shots. Every ending goes through
 * Finish, and OnDestroy settles what is left: fadesRaised counts the transitions this object
 * started and has not yet stopped.
 */
#include "game/episode/cutscenes/CabanerCTS.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "engine/templates/Template.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/LibraryData.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/curtain/TransitionFX.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

static const engine::ComponentRegistration<CabanerCTS> registration("CabanerCTS");

namespace {

constexpr float kUnderFadeSeconds = 0.5f;
constexpr float kFinishSeconds = 0.2f;

}  // namespace

void CabanerCTS::Describe(engine::ComponentType<CabanerCTS>& type) {
    type.Field("canvasRoot", &CabanerCTS::canvasRoot)
        .Field("rootCamera", &CabanerCTS::rootCamera)
        .Field("cabanerRoot", &CabanerCTS::cabanerRoot)
        .Field("nameGraphic", &CabanerCTS::nameGraphic)
        .Field("skip", &CabanerCTS::skip)
        .Field("cabanerDress", &CabanerCTS::cabanerDress)
        .Method("PlayAnimCTS_Shot1", &CabanerCTS::PlayAnimCTS_Shot1)
        .Method("PlayAnimCTS_Shot2", &CabanerCTS::PlayAnimCTS_Shot2)
        .Method("PlayAnimCTS_Shot3", &CabanerCTS::PlayAnimCTS_Shot3)
        .Method("PlayAnimCTS_RestoreNarrative", &CabanerCTS::PlayAnimCTS_RestoreNarrative)
        .Method("PlayAnimCTS_Finish", &CabanerCTS::PlayAnimCTS_Finish)
        .Method("Skip", &CabanerCTS::Skip);
}

CabanerCTS* CabanerCTS::Instance(std::string_view bookKey, const std::string& cabanerKey, Callback onShow,
                                 Callback onHide, Callback onComplete) {
    // The met list holds upper-case ids and tests them in that form: a card's lower-case
    // key would be added again at every introduction.
    const std::string id = textcase::Upper(cabanerKey);
    if (Game* game = App::Game()) game->CharactersAdd(App::Book(), id, true);
    // A template made for this member comes first; the built-in one serves those who have none.
    auto source = ResourcesEx::Load<engine::Template>(LibraryData::PrefabPath(bookKey, "CabanerCTS_" + id));
    if (!source) source = engine::Resources::Load<engine::Template>(builtInTemplate);
    if (!source) {
        // With nothing to present, onComplete still runs so that the caller can go on; onShow and
        // onHide are not called.
        ActionExtensions::SafeInvoke(onComplete);
        return nullptr;
    }
    // An active template would run OnEnable inside Instantiate, before the keys and callbacks
    // below are set.
    source->Root().SetActive(false);  // it starts once it knows whom it presents
    engine::GameObject* object = engine::Instantiate(*source);
    CabanerCTS* player = object->GetComponent<CabanerCTS>();
    if (!player) {
        engine::Destroy(object);
        ActionExtensions::SafeInvoke(onComplete);
        return nullptr;
    }
    object->SetName(runtimeName);
    player->bookKey = bookKey;
    player->cabanerKey = cabanerKey;
    player->onShow = std::move(onShow);
    player->onHide = std::move(onHide);
    player->onComplete = std::move(onComplete);
    player->isFinishing = false;
    // Activation comes last because it triggers OnEnable, whose routine uses bookKey, cabanerKey
    // and onShow.
    object->SetActive(true);
    return player;
}

void CabanerCTS::ShowScreen(bool show) {
    if (rootCamera) rootCamera->SetActive(show);
    for (const auto& object : canvasRoot) {
        if (object) object->SetActive(show);
    }
}

void CabanerCTS::OnEnable() {
    ShowScreen(false);
    StartRoutine(CR_LoadCabaner());
}

void CabanerCTS::Start() {
    AudioManager::Play("cabaner_presentation");
    if (skip)
        skip->onClick.Subscribe([self = engine::Ref(this)] {
            if (self) self->Skip();
        });
}

engine::Routine CabanerCTS::CR_LoadCabaner() {
    // Each Start is matched by one Stop. The counter records the open one, so OnDestroy can
    // release it if the object goes before this routine ends.
    TransitionFX::Start(0);
    ++fadesRaised;
    co_await engine::WaitForSeconds(kUnderFadeSeconds);
    // The screen appears only after the half second given to the transition, so the change from
    // the story happens behind it; onShow follows while the transition is still up.
    ShowScreen(true);
    ActionExtensions::SafeInvoke(onShow);
    co_await engine::NextFrame();
    LoadCabaner();
    TransitionFX::Stop();
    --fadesRaised;
}

void CabanerCTS::LoadCabaner() {
    Core::Util::DeleteChilds(cabanerRoot.Get(), nullptr);
    cabanerInstance =
        cabanerRoot ? AvatarCabaner::InstancePrefab(bookKey, cabanerKey, *cabanerRoot) : nullptr;
    if (cabanerInstance) {
        // The negative x scale mirrors the avatar left to right.
        cabanerInstance->Owner().Rect().localScale = {-1, 1, 1};
        cabanerInstance->SetDress(cabanerDress);
        cabanerInstance->RefreshSkin(true);
    }
    if (nameGraphic) {
        nameGraphic->picture = ResourcesEx::LoadPicture(std::string(LibraryData::RESOURCES_ROOT_PATH_DATA) +
                                                        bookKey + "/Avatars/Names/" + cabanerKey);
        // Without a name picture the graphic is switched off, so no empty image is drawn.
        nameGraphic->SetEnabled(nameGraphic->picture != nullptr);
    }
    // The first shot is started from here because the avatar exists only now; a shot called
    // earlier finds no instance and does nothing.
    PlayAnimCTS_Shot1();
}

void CabanerCTS::PlayAnimCTS_Shot1() {
    if (!cabanerInstance) return;
    cabanerInstance->PlayAnim("idle", 1, false);
    cabanerInstance->SetExpression(AvatarExpresion::IDLE);
}

void CabanerCTS::PlayAnimCTS_Shot2() {
    if (cabanerInstance) cabanerInstance->SetExpression(AvatarExpresion::CTS_FLIRTY);
}

void CabanerCTS::PlayAnimCTS_Shot3() {
    if (cabanerInstance) cabanerInstance->PlayAnimNoMix("CTS_LevelIn", 1, false);
}

void CabanerCTS::PlayAnimCTS_RestoreNarrative() {
    // This gives the story back before the presentation has ended. OnDestroy invokes onHide too,
    // which covers a skip that comes before this event.
    ActionExtensions::SafeInvoke(onHide);
}

void CabanerCTS::PlayAnimCTS_Finish() {
    Finish();
}

void CabanerCTS::Skip() {
    // Our audio layer cannot stop one effect; the presentation's sound is short.
    Finish();
}

void CabanerCTS::Finish() {
    // The exchange sets the flag and tests its old value in one step, so a Skip followed by the
    // animation's own finish starts one transition and one destruction.
    if (std::exchange(isFinishing, true)) return;
    TransitionFX::Start(0);
    ++fadesRaised;
    // The object lives on for 0.2 seconds so that the transition can cover the screen before it
    // disappears.
    Invoke([this] { engine::Destroy(&Owner()); }, kFinishSeconds);
}

void CabanerCTS::OnDestroy() {
    ActionExtensions::SafeInvoke(onHide);
    // Normally one transition is left, the one Finish started. A skip during the opening half
    // second leaves two, as CR_LoadCabaner has not stopped its own; both are released here, after
    // onHide and before onComplete.
    for (; fadesRaised > 0; --fadesRaised) TransitionFX::Stop();
    ActionExtensions::SafeInvoke(onComplete);
}
