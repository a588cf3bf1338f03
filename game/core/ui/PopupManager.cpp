/*
 * Keeps the popups in a stack, activePopups, whose last entry is the one to show, and in
 * frontPopup the one now in front. Show and Done change the stack; ShowFront then brings
 * frontPopup in line with it, if need be through Hide, which clears frontPopup and calls ShowFront
 * again. One closing and the next opening therefore overlap. A single backdrop serves the whole
 * stack: it goes on with the first popup, moves beneath each new front and fades out once the
 * stack is empty.
 */
#include "game/core/ui/PopupManager.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/TestReset.h"
#include "engine/input/Input.h"
#include "engine/templates/ComponentType.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/content/ResourcesEx.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/helpers/TimingExtensions.h"
#include "game/core/hub/App.h"
#include "game/core/ui/PopupBackground.h"

static const engine::ComponentRegistration<PopupManager> registration("PopupManager");
static engine::TestReset resetPopupManager{[] {
    PopupManager::instance = nullptr;
    PopupManager::OnShowingPopups.Clear();
}};

void PopupManager::Describe(engine::ComponentType<PopupManager>& type) {
    type.Field("background", &PopupManager::background)
        .Field("overlayTransform", &PopupManager::overlayTransform);
}

void PopupManager::Initialize() {
    const auto layer = App::LoadPrefab("PopupsUI", {"ui"});
    if (!layer) {
        engine::log::Error("the popup layer template ui/PopupsUI is missing");
        return;
    }
    engine::Instantiate(*layer)->SetName("PopupsUI");
}

void PopupManager::Awake() {
    if (instance && instance.Get() != this) {
        // Only the first layer of a run lives: this copy goes whole (the manager's grandparent).
        engine::GameObject* layer = &Owner();
        for (int up = 0; up < 2 && layer->Parent(); ++up) layer = layer->Parent();
        engine::Destroy(layer);
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(&Owner());
}

Popup* PopupManager::CreatePopupFromName(std::string_view name, bool fromBuild) {
    const std::string path = (fromBuild ? "Popups/" : "popups/") + std::string(name);
    const auto prefab = fromBuild ? engine::Resources::Load<engine::Template>(path)
                                  : ResourcesEx::Load<engine::Template>(path);
    if (!prefab) {
        engine::log::Debug("no popup template " + path);
        return nullptr;
    }
    return CreatePopupFromPrefab(*prefab);
}

Popup* PopupManager::CreatePopupFromPrefab(const engine::Template& prefab) {
    PopupManager* manager = Instance();
    if (!manager) return nullptr;
    engine::GameObject* copy = engine::Instantiate(prefab, &manager->Owner());
    copy->SetName(prefab.Name());
    copy->Rect().anchoredPosition = {0, 0};
    copy->Rect().localScale = {1, 1, 1};
    Popup* popup = copy->GetComponent<Popup>();
    if (!popup) {
        engine::log::Debug("popup template " + prefab.Name() + " has no popup");
        engine::Destroy(copy);
    }
    return popup;
}

void PopupManager::Show(Popup* popup) {
    if (!popup) return;
    popup->Owner().SetActive(false);
    // With A open, an enqueued Q gives [Q, A]: A stays on top and Q opens once A is done. On an
    // empty stack Q opens at once.
    if (popup->enqueue)
        activePopups.insert(activePopups.begin(), popup);
    else
        activePopups.push_back(popup);
    ShowFront();
    SortBackground();
}

void PopupManager::Done(Popup* popup, std::function<void()> onHide) {
    // A popup closing for good is closed once: its callback never runs twice.
    if (!popup || popup->destroyAfterAnim) return;
    AudioManager::Play("Ui_Tap_Close");
    // Removed before Hide, which fades the backdrop if the stack is empty and looks there for the
    // next popup.
    std::erase(activePopups, engine::Ref<Popup>(popup));
    // Set before Hide, because a popup that is already Hidden finishes at once and reads the flag
    // there.
    popup->destroyAfterAnim = true;
    Hide(*popup, std::move(onHide));
}

void PopupManager::ShowFront() {
    std::erase_if(activePopups, [](const engine::Ref<Popup>& p) { return !p; });  // destroyed elsewhere
    if (activePopups.empty()) return;
    Popup* top = activePopups.back().Get();
    if (frontPopup == top) return;
    if (frontPopup && !top->showOverPrevious) {
        Hide(*frontPopup, nullptr);  // comes back here to show the top
        return;
    }
    frontPopup = top;
    // A popup that stayed open beneath the last front becomes front without replaying its opening;
    // a covered one, even if still closing, opens again.
    if (top->state == Popup::State::Hidden ||
        (top->state == Popup::State::AnimatingOut && !top->destroyAfterAnim)) {
        top->ShowPopup();
    } else {
        return;
    }
    // Walks down as long as a popup lets the one below it show. In [A, B, C] with only C set, B is
    // shown and the walk stops; with B set too, A is shown as well. ShowPopup ignores those
    // already open.
    for (std::size_t i = activePopups.size() - 1; i > 0 && activePopups[i]->showOverPrevious; --i) {
        activePopups[i - 1]->ShowPopup();
    }
    ShowBackground();
}

void PopupManager::Hide(Popup& popup, std::function<void()> onHide) {
    // Measured before popup.Hide, which starts the closing clip and so changes what ExitTime
    // returns.
    if (activePopups.empty()) FadeOutBackground(popup.ExitTime());
    popup.Hide([self = engine::Ref<PopupManager>(this)] {
        if (self) self->SortBackground();
    });
    // Cleared before ShowFront, which could otherwise find the old front still set and hide it
    // again without end.
    if (frontPopup == &popup) frontPopup = nullptr;
    // Runs before ShowFront, so a popup that the callback puts on top is shown without the one
    // beneath opening first.
    ActionExtensions::SafeInvoke(onHide);
    ShowFront();
}

void PopupManager::SortBackground() {
    if (!frontPopup || !background) return;
    engine::GameObject& backdrop = background->Owner();
    const engine::GameObject& front = frontPopup->Owner();
    if (backdrop.Parent() != front.Parent()) return;
    // Directly beneath the front popup, from either side of it.
    const int frontIndex = front.SiblingIndex();
    // Taking the backdrop out from below shifts the front down by one. Backdrop 0 and front 3: it
    // goes to 2 and the front ends at 3. Backdrop 4 and front 2: it takes 2 and pushes the front
    // to 3.
    backdrop.SetSiblingIndex(backdrop.SiblingIndex() < frontIndex ? frontIndex - 1 : frontIndex);
}

void PopupManager::ShowBackground() {
    if (!background) return;
    engine::GameObject& backdrop = background->Owner();
    auto* player = background->GetComponent<engine::Animation>();
    const engine::AnimationState* fade = player ? player->State(PopupBackground::FadeClip) : nullptr;
    // A negative speed means the backdrop is fading out: it is still on, but must play forwards
    // again. OnShowingPopups stays silent then, as its listeners were not yet told that it went.
    if (backdrop.ActiveSelf() && (!fade || fade->speed >= 0)) return;
    if (!backdrop.ActiveSelf()) {
        backdrop.SetActive(true);
        OnShowingPopups.Raise(true);
    }
    TimingExtensions::DoAfterAnimation(*background, player, PopupBackground::FadeClip, 1, nullptr);
}

void PopupManager::FadeOutBackground(float popupExitTime) {
    if (!background || !background->Owner().ActiveSelf()) return;
    auto* player = background->GetComponent<engine::Animation>();
    const engine::AnimationState* fade = player ? player->State(PopupBackground::FadeClip) : nullptr;
    // The fade starts late so that both end together: a 0.5 s closing and a 0.2 s fade give a
    // delay of 0.3 s; a closing shorter than the fade gives 0.
    const float delay = std::max(0.0f, popupExitTime - (fade ? fade->Length() : 0));
    TimingExtensions::DoAfterAnimation(
        *background, player, PopupBackground::FadeClip, -1,
        [self = engine::Ref<PopupManager>(this)] {
            if (!self || !self->background) return;
            // Off before the news, so that a listener who opens a popup brings it back.
            self->background->Owner().SetActive(false);
            OnShowingPopups.Raise(false);
        },
        delay);
}

bool PopupManager::CloseFront() {
    Popup* front = frontPopup.Get();
    // A request during the opening is dropped, not kept for later. The result true means that the
    // tag was sent, not that the popup closed.
    if (!front || front->state != Popup::State::Idle || !front->closeOnBackgroundClicked) return false;
    front->OnPopupPanelButtonClick("close", nullptr);
    return true;
}

void PopupManager::Update() {
    if (engine::Input::BackKeyDown()) CloseFront();
}

void PopupManager::OnBackgroundClicked() {
    CloseFront();
}

bool PopupManager::IsShowingPopups() const {
    // The backdrop stays on until its fade ends, so this can still be true when ShowingPopup,
    // which follows frontPopup, is already false.
    return background && background->Owner().ActiveSelf();
}

bool PopupManager::ShowingPopup() {
    return Instance() && Instance()->frontPopup;
}

void PopupManager::ShowCallback(Popup* popup) {
    OnShowingPopups.Raise(popup != nullptr);
}

void PopupManager::HideCallback(Popup* popup) {
    OnShowingPopups.Raise(popup != nullptr);
}

bool PopupManager::HasLiveToast() const {
    if (!overlayTransform) return false;
    for (std::size_t i = 0; i < overlayTransform->ChildCount(); ++i) {
        const engine::GameObject* toast = overlayTransform->Child(i);
        // A toast that is switched off, itself or through a parent, does not count.
        if (toast->IsAlive() && toast->ActiveInHierarchy()) return true;
    }
    return false;
}
