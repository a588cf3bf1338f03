/*
 * Drives the bio pane: Initialize loads the story variables, ties each portrait's tap to Select
 * and reveals the members met, then Select fills the texts, swaps the avatar, moves the shadow and
 * refreshes the couple line. Avatars are made on first selection and afterwards only hidden and
 * shown, with currentAvatar naming the latest one selected. Initialize has to run before Select,
 * because the couple line depends on varsRAM. The selection marker is placed last, by a routine at
 * the end of the frame.
 */
#include "game/home/CabanersBio.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "game/avatars/AvatarCabaner.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/widgets/AutofocusScroll.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/home/CabanerBioInfo.h"

static const engine::ComponentRegistration<CabanersBio> registration("CabanersBio");

namespace {

// A member of the current book: the registry knows the key and its season is the book's.
bool OfThisBook(const std::string& key) {
    const Cabaners* cabaners = App::GetCabaners();
    const auto definition = cabaners ? cabaners->GetByName(key) : nullptr;
    // A key the registry doesn't know, or a missing registry, counts as not belonging to the book.
    return definition && definition->season == App::BookIntId();
}

}  // namespace

void CabanersBio::Describe(engine::ComponentType<CabanersBio>& type) {
    type.Field("cabanersBioInfo", &CabanersBio::cabanersBioInfo)
        .Field("cabanerName", &CabanersBio::cabanerName)
        .Field("age", &CabanersBio::age)
        .Field("job", &CabanersBio::job)
        .Field("interests", &CabanersBio::interests)
        .Field("status", &CabanersBio::status)
        .Field("avatarParent", &CabanersBio::avatarParent)
        .Field("selection", &CabanersBio::selection)
        .Field("shadow", &CabanersBio::shadow)
        .Field("scroll", &CabanersBio::scroll)
        .Field("panelRoot", &CabanersBio::panelRoot)
        .Field("autofocus", &CabanersBio::autofocus)
        .Field("coupleRoot", &CabanersBio::coupleRoot)
        .Field("coupleRootMe", &CabanersBio::coupleRootMe)
        .Field("coupleImage", &CabanersBio::coupleImage)
        .Field("coupleName", &CabanersBio::coupleName)
        .Field("coupleBtt", &CabanersBio::coupleBtt)
        .Method("SelectAndCenter", &CabanersBio::SelectAndCenter);
}

void CabanersBio::Initialize() {
    avatars.clear();
    ::Game* game = App::Game();
    const std::string book = App::Book();
    // Without a game the variables are read as for episode 1.
    varsRAM = NarrativeVarsRAM::NewFromStoredVars(Owner(), book, game ? game->PlayingEpisodeGet(book) : 1);
    // The tap handlers keep this reference and test it before calling Select.
    const engine::Ref<CabanersBio> self(this);
    for (const engine::Ref<CabanerBioInfo>& info : cabanersBioInfo) {
        if (!info) continue;
        const std::string name = info->Owner().Name();
        if (engine::ui::Button* button = info->GetButton()) {
            button->onClick.Subscribe([self, name] {
                if (self) self->Select(name, false);
            });
        }
        // Every portrait starts hidden and the loop over the met list turns some back on, so
        // without a game the strip stays empty.
        info->Owner().SetActive(false);
    }
    if (!game) return;
    for (const std::string& name : savevalues::Split(game->Characters(book), ';')) {
        // With a list of "anna;leo" where leo's season is another book's, only anna's portrait
        // appears. Empty pieces of the list are skipped.
        if (!name.empty() && OfThisBook(name)) EnableButtonByName(name);
    }
}

void CabanersBio::EnableButtonByName(const std::string& name) {
    if (CabanerBioInfo* info = GetCabanerBioInfoByName(name)) info->Owner().SetActive(true);
}

CabanerBioInfo* CabanersBio::GetCabanerBioInfoByName(const std::string& name) const {
    // Case is ignored, so an id "LEO" from the saved list finds the object named "leo". If two
    // objects share a name, the first in the list is taken.
    for (const engine::Ref<CabanerBioInfo>& info : cabanersBioInfo)
        if (info && textcase::EqualIgnoringCase(info->Owner().Name(), name)) return info.Get();
    return nullptr;
}

engine::GameObject* CabanersBio::ShadowRC(const std::string& name) const {
    const CabanerBioInfo* info = GetCabanerBioInfoByName(name);
    return info ? info->shadowRC.Get() : nullptr;
}

void CabanersBio::SelectAndCenter(const std::string& cabanerName) {
    Select(cabanerName, false);
}

void CabanersBio::Select(const std::string& characterName, bool doAutoFocus) {
    // Selecting the member already on display stops here, before the sound, the punch and the
    // avatar work.
    if (characterName.empty() || characterName == currentAvatar) return;
    if (doAutoFocus && autofocus) autofocus->Focus(characterName);
    AudioManager::Play("Ui_Tap_Basic");
    if (panelRoot) {
        // The negative punch makes the panel dip by about a sixteenth of its scale and swing back.
        engine::tween::PunchScale(*panelRoot, {-0.0625f, -0.0625f, 0}, 0.25f, 10, 1)
            .SetEase(engine::tween::Ease::InOutExpo);
    }
    // Texts are looked up by the lower-case key: "Leo" reads "leo", "job_leo" and "interests_leo".
    // The avatar map and currentAvatar keep the name as it was passed in.
    const std::string key = textcase::Lower(characterName);
    if (cabanerName) cabanerName->SetText(App::T(key));
    const Cabaners* cabaners = App::GetCabaners();
    if (const auto definition = cabaners ? cabaners->GetByName(key) : nullptr; definition && age)
        age->SetText(std::to_string(definition->age));
    if (job) job->SetText(App::T("job_" + key));
    if (interests) interests->SetText(App::T("interests_" + key));

    // This must come before currentAvatar is overwritten below. On the first selection the name is
    // empty and nothing is found to hide.
    if (const auto previous = avatars.find(currentAvatar); previous != avatars.end() && previous->second)
        previous->second->SetActive(false);
    // The index adds an empty slot for a new name, and the reference lets the branch below fill
    // it. If no avatar can be made, the slot stays empty and a later selection tries again.
    engine::Ref<engine::GameObject>& avatar = avatars[characterName];
    if (avatar) {
        avatar->SetActive(true);
    } else if (AvatarCabaner* made =
                   AvatarCabaner::InstancePrefab(App::Book(), characterName, avatarParent.Get(), true)) {
        avatar = &made->Owner();
    }
    currentAvatar = characterName;
    if (shadow) {
        const engine::GameObject* source = ShadowRC(characterName);
        // A member without a shadow rectangle gives the shadow a default one, so it doesn't keep
        // the previous member's shape.
        Core::Util::CopyRectTransform(shadow->Rect(), source ? source->Rect() : engine::RectTransform{});
    }
    ShowCouple(key);
    StartRoutine(PlaceSelection(characterName));
}

void CabanersBio::ShowCouple(const std::string& key) {
    // Everything is reset first, so each early return below leaves the couple line hidden.
    // Clearing the handlers keeps one tap from jumping to the partners of members viewed earlier.
    if (coupleRoot) coupleRoot->SetActive(false);
    if (coupleRootMe) coupleRootMe->SetActive(false);
    if (coupleBtt) coupleBtt->onClick.Clear();
    const NarrativeVarCabaner* state = varsRAM ? varsRAM->GetCabaner(key) : nullptr;
    if (!state || state->couple.empty() || !state->IsCoupled()) return;
    // A member coupled with the player gets a separate root, with no partner name, picture or jump
    // button to set.
    if (state->IsCoupledWithPlayer()) {
        if (coupleRootMe) coupleRootMe->SetActive(true);
        return;
    }
    // Copied so that the tap handler owns the partner's key and doesn't rely on the state object
    // later.
    const std::string couple = state->couple;
    if (coupleName) coupleName->SetText(App::T(couple));
    if (coupleImage) coupleImage->picture = Core::Util::LoadCabanerPIC(App::Book(), couple);
    if (coupleRoot) coupleRoot->SetActive(true);
    if (coupleBtt) {
        const engine::Ref<CabanersBio> self(this);
        coupleBtt->onClick.Subscribe([self, couple] {
            if (self) self->Select(couple, true);
        });
    }
}

// The name is taken by value because the routine resumes after the caller's string may be gone.
engine::Routine CabanersBio::PlaceSelection(std::string name) {
    co_await engine::EndOfFrame();
    CabanerBioInfo* info = GetCabanerBioInfoByName(name);
    engine::ui::Button* button = info ? info->GetButton() : nullptr;
    // A portrait that is hidden, itself or through a parent, leaves the marker where it was.
    if (selection && button && button->Owner().ActiveInHierarchy())
        selection->Rect().anchoredPosition = button->Owner().Rect().anchoredPosition;
}
