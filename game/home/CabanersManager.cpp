/*
 * Switches between a wall of photo tiles and the bio pane. Each time the object is enabled,
 * Refresh decides which tiles show and pops them in one after another. A tap goes through Select,
 * which takes the lock and starts OpenBio; that routine waits for the tile's punch, swaps the
 * panes, hands the member to the bio and releases the lock.
 */
#include "game/home/CabanersManager.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/home/CabanerPhoto.h"
#include "game/home/CabanersBio.h"

static const engine::ComponentRegistration<CabanersManager> registration("CabanersManager");

namespace {
// Shared by the tile's punch and the wait in OpenBio, so the panes swap as the punch ends.
constexpr float kSelectSeconds = 0.15f;
}

void CabanersManager::Describe(engine::ComponentType<CabanersManager>& type) {
    type.Field("photos", &CabanersManager::photos)
        .Field("bio", &CabanersManager::bio)
        .Field("cabanersBio", &CabanersManager::cabanersBio)
        .Field("photosParent", &CabanersManager::photosParent)
        .Field("photoList", &CabanersManager::photoList)
        .Method("Select", &CabanersManager::Select)
        .Method("BackToPhotos", &CabanersManager::BackToPhotos);
}

bool CabanersManager::IsMet(const std::string& key, const std::string& metList) {
    const Cabaners* cabaners = App::GetCabaners();
    const auto definition = cabaners ? cabaners->GetByName(key) : nullptr;
    // The search is for plain text: "ann" becomes "ANN" and is found in "ANNA;LEO". The registry
    // and season checks come first, so an unregistered key fails whatever the list holds.
    return definition && definition->season == App::BookIntId() &&
           metList.find(textcase::Upper(key)) != std::string::npos;
}

void CabanersManager::OnEnable() {
    Refresh();
}

void CabanersManager::Start() {
    if (photos) photos->SetActive(true);
    if (bio) bio->SetActive(false);
    // Sets up the portraits and story variables that a later Select on the bio relies on.
    if (cabanersBio) cabanersBio->Initialize();
}

void CabanersManager::Refresh() {
    // Each showing starts unlocked, even if a selection was cut short while it held the lock.
    lockedUI = false;
    ::Game* game = App::Game();
    const std::string metList = game ? game->Characters(App::Book()) : "";
    float delay = 0.05f;
    for (const engine::Ref<CabanerPhoto>& photo : photoList) {
        if (!photo) continue;
        engine::GameObject& tile = photo->Owner();
        const bool shown = IsMet(photo->cabanerKey, metList);
        tile.SetActive(shown);
        if (!shown) continue;
        // Only shown tiles add to the delay, so hidden ones leave no gap: the first pops in after
        // 0.10 s, the second after 0.15 s.
        delay += 0.05f;
        // The tile has to start at zero size, or it would stand at full size until its delay ran
        // out.
        tile.Rect().localScale = {0, 0, 1};
        engine::tween::Scale(tile, 1, 0.25f).SetDelay(delay).SetEase(engine::tween::Ease::OutExpo);
    }
}

void CabanersManager::Select(const std::string& cabanerSelected) {
    // Taps during the 0.15 s before the panes swap are dropped, so two OpenBio routines don't
    // overlap.
    if (lockedUI) return;
    lockedUI = true;
    AudioManager::Play("Ui_Tap_Basic");
    StartRoutine(OpenBio(cabanerSelected));
}

engine::Routine CabanersManager::OpenBio(std::string cabanerSelected) {
    for (const engine::Ref<CabanerPhoto>& photo : photoList) {
        // The loop doesn't stop at a match, so every tile carrying the key is punched.
        if (photo && textcase::EqualIgnoringCase(photo->cabanerKey, cabanerSelected)) {
            engine::tween::PunchScale(photo->Owner(), {-0.125f, -0.125f, 0}, kSelectSeconds, 10, 1)
                .SetEase(engine::tween::Ease::OutExpo);
        }
    }
    co_await engine::WaitForSeconds(kSelectSeconds);
    if (photos) photos->SetActive(false);
    // The pane is activated before the selection, as the bio places its marker only on a portrait
    // active in the hierarchy.
    if (bio) bio->SetActive(true);
    if (cabanersBio) cabanersBio->Select(cabanerSelected, true);
    lockedUI = false;
}

void CabanersManager::BackToPhotos() {
    if (bio) bio->SetActive(false);
    if (photos) photos->SetActive(true);
}
