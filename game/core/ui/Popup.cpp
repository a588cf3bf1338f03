/*
 * Runs the opening and closing of a popup as a small state machine that moves on when a clip ends.
 * ShowPopup switches the object on and AnimateIn plays the clip that leads to OnShowed; Hide goes
 * through AnimateOut and finishes by destroying the object or switching it off. OpeningComplete
 * picks between the two ways of closing, and ExitTime has to follow the same choice, since
 * PopupManager times the backdrop by it. Callbacks hold a Ref, because the popup can be destroyed
 * while a clip plays.
 */
#include "game/core/ui/Popup.h"

#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/helpers/TextCase.h"
#include "game/core/helpers/TimingExtensions.h"
#include "game/core/helpers/Util.h"

namespace {

constexpr std::string_view ShowClip = "Show";
constexpr std::string_view HideClip = "Hide";

}  // namespace

void Popup::Describe(engine::ComponentType<Popup>& type) {
    type.Field("closeOnBackgroundClicked", &Popup::closeOnBackgroundClicked)
        .Field("showOverPrevious", &Popup::showOverPrevious)
        .Field("enqueue", &Popup::enqueue)
        .Field("showAnimation", &Popup::showAnimation)
        .Field("hideAnimation", &Popup::hideAnimation)
        .Field("frameCompleted", &Popup::frameCompleted);
}

std::string Popup::Tag(std::string_view tag) {
    return textcase::Lower(Core::Util::Trim(tag));
}

void Popup::OnPopupPanelButtonClick(const std::string&, PopupButton*) {}

void Popup::ShowPopup() {
    if (state != State::Hidden && state != State::AnimatingOut) return;
    // PopupManager::Show or an earlier Hide left the object switched off, so it goes on before the
    // clip starts.
    Owner().SetActive(true);
    state = State::AnimatingIn;
    AnimateIn([self = engine::Ref<Popup>(this)] {
        if (self) self->OnShowed();
    });
}

void Popup::OnShowed() {
    state = State::Idle;
}

void Popup::AnimateIn(std::function<void()> onShowed) {
    if (!showAnimation) showAnimation = engine::Resources::Load<engine::AnimationClip>(DefaultShowClip);
    // Clips are added once, together with the player: a hideAnimation assigned after the first
    // opening is not added to it.
    if (!animation) {
        auto* player = Owner().GetOrAddComponent<engine::Animation>();
        player->playAutomatically = false;
        player->AddClip(showAnimation, std::string(ShowClip));
        if (hideAnimation) player->AddClip(hideAnimation, std::string(HideClip));
        animation = player;
    }
    OnAnimateIn.Raise(this);
    TimingExtensions::DoAfterAnimation(*this, animation.Get(), ShowClip, 1, std::move(onShowed));
    AudioManager::Play("Ui_Panel_In");
}

void Popup::AnimateOut(std::function<void()> onHide) {
    OnAnimateOut.Raise(this);
    if (!animation) return ActionExtensions::SafeInvoke(onHide);
    if (!OpeningComplete() || !hideAnimation) {
        TimingExtensions::DoAfterAnimation(*this, animation.Get(), ShowClip, -1, std::move(onHide));
        AudioManager::Play("Ui_Panel_In");
    } else {
        TimingExtensions::DoAfterAnimation(*this, animation.Get(), HideClip, 1, std::move(onHide));
        AudioManager::Play("Ui_Panel_Out");
    }
}

void Popup::Hide(std::function<void()> onHide) {
    auto finish = [self = engine::Ref<Popup>(this), onHide = std::move(onHide)] {
        if (self) {
            // Read when the closing ends, not when it starts: if Done comes while a covered popup
            // is still closing, the popup is destroyed, not just switched off.
            if (self->destroyAfterAnim)
                engine::Destroy(&self->Owner());
            else
                self->Owner().SetActive(false);
        }
        ActionExtensions::SafeInvoke(onHide);
    };
    if (state == State::Hidden) return finish();
    state = State::AnimatingOut;
    AnimateOut([self = engine::Ref<Popup>(this), finish = std::move(finish)] {
        if (self) self->state = State::Hidden;
        finish();
    });
}

bool Popup::OpeningComplete() const {
    if (!animation || !animation->IsPlaying()) return true;
    if (frameCompleted == -1) return false;
    const engine::AnimationState* show = animation->State(ShowClip);
    // At 30 frames a second 0.3 s is frame 9 and 0.4 s is frame 12, so with frameCompleted 10 only
    // the second counts as complete.
    return show && show->Time() * show->FrameRate() >= frameCompleted;
}

float Popup::ExitTime() const {
    if (!animation) return 0;
    const engine::AnimationState* show = animation->State(ShowClip);
    if (!show) return 0;
    // Playing backwards takes as long as was played so far: 0.2 s into a 0.5 s "Show", the closing
    // takes 0.2 s.
    if (!OpeningComplete()) return static_cast<float>(show->Time());
    const engine::AnimationState* hide = hideAnimation ? animation->State(HideClip) : nullptr;
    return hide ? hide->Length() : show->Length();
}
