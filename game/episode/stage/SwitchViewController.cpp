/*
 * Switches the stage between body and close view and, in close view, decides which panel is in
 * focus. Resting places have to be recorded before anything moves, so switching waits for
 * initialization, done either by the delayed routine from Start or by CheckInitialized when a call
 * comes earlier. SwitchView changes the shared surroundings through InterfaceTransition, while
 * SetCurrentFocus moves the panels. Both rely on currentStatus, and the moves themselves are
 * carried out by each panel's SwitchViewTransition.
 */
#include "game/episode/stage/SwitchViewController.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"
#include "game/episode/stage/NarrativeDialogGroup.h"
#include "game/episode/stage/SwitchViewTransition.h"

static const engine::ComponentRegistration<SwitchViewController> registration("SwitchViewController");

void SwitchViewController::Describe(engine::ComponentType<SwitchViewController>& type) {
    type.Field("player", &SwitchViewController::player)
        .Field("cabaner1", &SwitchViewController::cabaner1)
        .Field("cabaner2", &SwitchViewController::cabaner2)
        .Field("narrator", &SwitchViewController::narrator)
        .Field("background", &SwitchViewController::background)
        .Field("separatorImages", &SwitchViewController::separatorImages)
        .Field("transitionDuration", &SwitchViewController::transitionDuration)
        .Field("playerDialogTransform", &SwitchViewController::playerDialogTransform)
        .Field("playerDialogFocusTransform", &SwitchViewController::playerDialogFocusTransform)
        .Field("outOfFocusDialogItems", &SwitchViewController::outOfFocusDialogItems)
        .Field("focusDialogItems", &SwitchViewController::focusDialogItems);
}

void SwitchViewController::Start() {
    started = true;
    if (playerDialogTransform) startDialoguePosition = playerDialogTransform->Rect().anchoredPosition;
    // Taken already by a switch asked before the start: the places must not be taken
    // again, perhaps while zoomed.
    if (player && player->initialized) return;
    initializing = true;
    StartRoutine(CR_Initialize());
}

engine::Routine SwitchViewController::CR_Initialize() {
    // While this wait runs, initializing stays true, which makes IsInitialized false and keeps
    // CheckInitialized from recording the places early.
    co_await engine::WaitForSeconds(kStartupSeconds);
    InitTransitions();
    initializing = false;
}

void SwitchViewController::InitTransitions() {
    for (const auto& transition : {player, cabaner1, cabaner2, narrator}) {
        // Overwrites each panel's own duration, so panels and background move in the same time.
        if (transition) transition->Init(transitionDuration);
    }
}

bool SwitchViewController::IsInitialized() const {
    // The player's panel stands for all four, since they are initialized together. Without a
    // player this is never true and SwitchView does nothing.
    return player && player->initialized && !initializing;
}

void SwitchViewController::CheckInitialized() {
    // True mainly before Start has run: afterwards either the startup routine is pending or the
    // player's panel is initialized.
    if (player && !player->initialized && !initializing) {
        if (!started && playerDialogTransform)
            startDialoguePosition = playerDialogTransform->Rect().anchoredPosition;
        InitTransitions();
    }
}

void SwitchViewController::SwitchView(SwitchViewStatus status) {
    CheckInitialized();
    if (!IsInitialized()) return;
    currentStatus = status;
    // Entering close view moves no panel; they stay at rest until SetCurrentFocus names one.
    if (status == SwitchViewStatus::CLOSE) return InterfaceTransition(true);
    currentFocus = nullptr;
    InterfaceTransition(false);
    for (const auto& transition : {cabaner1, cabaner2, player}) {
        if (transition) transition->StartTransition(false);
    }
}

void SwitchViewController::InterfaceTransition(bool zoom) {
    for (const auto& item : outOfFocusDialogItems) {
        if (item) item->SetActive(!zoom);
    }
    for (const auto& item : focusDialogItems) {
        if (item) item->SetActive(zoom);
    }
    // The text area and the item lists change at once, while the background and separators below
    // take transitionDuration.
    if (playerDialogTransform) {
        playerDialogTransform->Rect().anchoredPosition =
            zoom && playerDialogFocusTransform ? playerDialogFocusTransform->Rect().anchoredPosition
                                               : startDialoguePosition;
    }
    // The scene is looked up on every switch as the first child, so a replaced scene is picked up;
    // with no scene the zoom is skipped.
    if (background && background->ChildCount() > 0) {
        engine::GameObject& picture = *background->Child(0);
        engine::tween::Scale(picture, zoom ? kCloseZoom : 1.0f, transitionDuration)
            .SetEase(engine::tween::Ease::OutSine);
        engine::tween::MoveLocalY(picture, zoom ? kCloseY : 0.0f, transitionDuration)
            .SetEase(engine::tween::Ease::OutSine);
    }
    for (const auto& image : separatorImages) {
        if (image)
            engine::tween::Fade(*image, zoom ? 0.0f : 1.0f, transitionDuration)
                .SetEase(engine::tween::Ease::OutSine);
    }
    // Set here as well as in SwitchView, so a direct call to this public method also leaves the
    // status matching the view.
    currentStatus = zoom ? SwitchViewStatus::CLOSE : SwitchViewStatus::BODY;
}

bool SwitchViewController::HoldsCabaner(const SwitchViewTransition& transition) const {
    const NarrativeDialogGroup* panel = transition.Owner().GetComponent<NarrativeDialogGroup>();
    return panel && !panel->GetCabaner().empty();
}

void SwitchViewController::SetCurrentFocus(SwitchViewTransition* transition) {
    CheckInitialized();
    if (currentStatus == SwitchViewStatus::BODY) return;
    if (transition) currentFocus = transition;
    // The null test comes first because an unbound slot also gives a null pointer and would
    // otherwise match a null transition.
    const bool speaker = transition && (transition == player.Get() || transition == cabaner1.Get() ||
                                        transition == cabaner2.Get());
    if (!speaker) {
        // The narrator's line (or none): a speaker slot in focus keeps it, else the player.
        SwitchViewTransition* next =
            currentFocus && HoldsCabaner(*currentFocus) ? currentFocus.Get() : player.Get();
        // Stops the recursion: a panel outside the three slots that holds a cast member would
        // otherwise pick itself again without end.
        if (!next || next == transition) return;
        return SetCurrentFocus(next);
    }
    // One panel moves into focus and the other two move aside, including those that were already
    // aside.
    for (const auto& other : {player, cabaner1, cabaner2}) {
        if (other) other->StartFocusTranstition(other.Get() == transition);
    }
}
