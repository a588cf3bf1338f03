/*
 * Builds the popup for a new couple and holds it open until it has been seen. Show fills the
 * portraits and the label while the panel is still hidden, then hands the popup to PopupManager.
 * ShowPopup runs the opening, and its end starts the clip, the sound and a timed unlock. The
 * locked flag joins the two halves: clicks are dropped until the timer clears it, and the accepted
 * "close" sets it again.
 */
#include "game/episode/PopupCouple.h"

#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/cast/Cabaners.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/TimingExtensions.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupCouple> registration("PopupCouple");

namespace {

void SetShown(const engine::Ref<engine::ui::Image>& image, bool shown) {
    if (image) image->Owner().SetActive(shown);
}

// Without a cast registry the label still gets a text, with "?" in place of the name.
std::string InGameName(const std::string& member) {
    const Cabaners* cast = App::GetCabaners();
    return cast ? cast->GetInGameName(member) : "?";
}

}  // namespace

void PopupCouple::Describe(engine::ComponentType<PopupCouple>& type) {
    type.Inherit<Popup>()
        .Field("panel", &PopupCouple::panel)
        .Field("touchToContinue", &PopupCouple::touchToContinue)
        .Field("photoRoot", &PopupCouple::photoRoot)
        .Field("customAnim", &PopupCouple::customAnim)
        .Field("avatar1", &PopupCouple::avatar1)
        .Field("avatar2", &PopupCouple::avatar2)
        .Field("avatar3", &PopupCouple::avatar3)
        .Field("labelCouple", &PopupCouple::labelCouple);
}

PopupCouple* PopupCouple::Show(const std::string& bookKey, const std::string& a, const std::string& b,
                               std::function<void()> onClose) {
    auto* popup = PopupManager::Create<PopupCouple>("PopupCouple");
    if (!popup) return nullptr;
    // The comparison ignores case. With the player as a, only b needs a portrait and it goes to
    // place 2; otherwise a and b take places 0 and 1.
    const bool withPlayer = textcase::Lower(a) == "player";
    if (withPlayer) {
        popup->LoadCabanerPhoto(bookKey, 2, b);
    } else {
        popup->LoadCabanerPhoto(bookKey, 0, a);
        popup->LoadCabanerPhoto(bookKey, 1, b);
    }
    SetShown(popup->avatar1, !withPlayer);
    SetShown(popup->avatar2, !withPlayer);
    SetShown(popup->avatar3, withPlayer);
    SetText(popup->labelCouple, InGameName(a) + " & " + InGameName(b));
    if (popup->panel) popup->panel->SetActive(false);
    // Stored before the popup is shown, so the callback is in place before any click can close it.
    popup->onClose = std::move(onClose);
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupCouple::LoadCabanerPhoto(const std::string& bookKey, int place, const std::string& member) {
    const engine::Ref<engine::ui::Image>* images[] = {&avatar1, &avatar2, &avatar3};
    // The range is tested before the array is indexed, and an image the template lacks is skipped.
    if (place < 0 || place > 2 || !*images[place]) return;
    if (auto portrait = Core::Util::LoadCabanerPIC(bookKey, member))
        (*images[place])->picture = std::move(portrait);
}

void PopupCouple::ShowPopup() {
    // A call while the popup is opening or already open does nothing, so the clip, the sound and
    // the unlock timer are not started twice; one that is closing may open again.
    if (state != State::Hidden && state != State::AnimatingOut) return;
    Owner().SetActive(true);
    state = State::AnimatingIn;
    AnimateIn([self = engine::Ref<PopupCouple>(this)] {
        if (!self) return;
        self->state = State::Idle;
        if (self->animation && self->customAnim) {
            // The clip is added under InClip first, because Play looks it up by that name.
            self->animation->AddClip(self->customAnim, std::string(InClip));
            self->animation->Play(InClip);
        }
        AudioManager::Play("new_couple");
        if (self->panel) self->panel->SetActive(true);
        // The wait equals the length of the clip just started; without a clip it is 0 seconds. The
        // reference is tested again because the popup may be gone by then.
        TimingExtensions::DoAfterSeconds(*self, self->customAnim ? self->customAnim->Length() : 0, [self] {
            if (self) self->locked = false;
        });
    });
}

void PopupCouple::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    if (locked || Tag(tag) != "close") return;
    locked = true;  // closed once
    engine::prefs::Shared().SetInt("TAVO2_Stars_Tutorial_Shown", 1);
    PopupManager::Instance()->Done(this, onClose);
}
