/*
 * Ties the marker to the canvas's OnScriptDownload event: Awake hides it and subscribes, the flag
 * of each event switches it, and OnDestroy gives the token back to end the calls.
 */
#include "game/episode/stage/NarrativeCloudIcon.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "game/episode/NarrativeCanvas.h"

static const engine::ComponentRegistration<NarrativeCloudIcon> registration("NarrativeCloudIcon");

void NarrativeCloudIcon::Describe(engine::ComponentType<NarrativeCloudIcon>& type) {
    type.Field("_narrativeCanvas", &NarrativeCloudIcon::_narrativeCanvas)
        .Field("_cloud", &NarrativeCloudIcon::_cloud);
}

void NarrativeCloudIcon::Awake() {
    if (_cloud) _cloud->SetActive(false);
    if (!_narrativeCanvas) return;
    // The handler captures a Ref and tests it, so it does nothing once the icon is gone.
    subscription = _narrativeCanvas->OnScriptDownload.Subscribe([self = engine::Ref(this)](bool fromCloud) {
        if (self && self->_cloud) self->_cloud->SetActive(fromCloud);
    });
}

void NarrativeCloudIcon::OnDestroy() {
    if (_narrativeCanvas) _narrativeCanvas->OnScriptDownload.Unsubscribe(subscription);
}
