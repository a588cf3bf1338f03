/*
 * Moves one panel's picture between its resting place and the places given by marker objects. Init
 * records the resting place and must run while the picture is there, since a later call would take
 * its current place as the new rest. The moves all go through MoveTo, which stores the target
 * before animating, and FinishNow uses that stored target to end a move early.
 */
#include "game/episode/stage/SwitchViewTransition.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/tween/Tween.h"

static const engine::ComponentRegistration<SwitchViewTransition> registration("SwitchViewTransition");

namespace {

engine::Vector2 ScaleOf(const engine::GameObject& marker) {
    return {marker.Rect().localScale.x, marker.Rect().localScale.y};
}

}  // namespace

void SwitchViewTransition::Describe(engine::ComponentType<SwitchViewTransition>& type) {
    type.Field("objective", &SwitchViewTransition::objective)
        .Field("dialogue", &SwitchViewTransition::dialogue)
        .Field("focusTransform", &SwitchViewTransition::focusTransform)
        .Field("outOfFocusTransform", &SwitchViewTransition::outOfFocusTransform)
        .Field("duration", &SwitchViewTransition::duration);
}

void SwitchViewTransition::Init(float moveDuration) {
    // Set before the objective check, so a panel without a picture still counts as initialized.
    initialized = true;
    duration = moveDuration;
    if (!objective) return;
    // The end values start at rest, so FinishNow before any move leaves the picture in place.
    startPosition = endPosition = objective->Rect().anchoredPosition;
    startScale = objective->Rect().localScale;
    endScale = {startScale.x, startScale.y};
}

void SwitchViewTransition::StartTransition(bool zoom) {
    if (zoom && focusTransform)
        return MoveTo(focusTransform->Rect().anchoredPosition, ScaleOf(*focusTransform));
    if (!zoom) MoveTo(startPosition, {startScale.x, startScale.y});
}

void SwitchViewTransition::StartFocusTranstition(bool focus) {
    const engine::Ref<engine::GameObject>& place = focus ? focusTransform : outOfFocusTransform;
    // Both markers are needed to move aside, because the scale comes from focusTransform even when
    // the position comes from outOfFocusTransform.
    if (!place || !focusTransform) return;
    MoveTo(place->Rect().anchoredPosition, ScaleOf(*focusTransform));
}

void SwitchViewTransition::GetInfo(bool focus, engine::Vector2& position, engine::Vector2& scale) const {
    // When the marker asked for is missing, position and scale are left untouched, so the caller
    // should fill them beforehand.
    if (focus && focusTransform) {
        position = focusTransform->Rect().anchoredPosition;
        scale = ScaleOf(*focusTransform);
    } else if (!focus && outOfFocusTransform) {
        position = outOfFocusTransform->Rect().anchoredPosition;
        scale = {startScale.x, startScale.y};
    }
}

void SwitchViewTransition::FinishNow() {
    if (!objective) return;
    // The running tweens have to stop first, or their next update would overwrite the end values
    // set below.
    engine::tween::KillTarget(*objective);
    objective->Rect().anchoredPosition = endPosition;
    objective->Rect().localScale = {endScale.x, endScale.y, objective->Rect().localScale.z};
}

void SwitchViewTransition::MoveTo(engine::Vector2 position, engine::Vector2 scale) {
    if (!objective) return;
    endPosition = position;
    endScale = scale;
    engine::tween::MoveAnchored(*objective, position, duration);
    // Markers supply only x and y; the picture keeps its own z scale.
    engine::tween::Scale(*objective, engine::Vector3{scale.x, scale.y, objective->Rect().localScale.z},
                         duration);
}
