#pragma once
// NarrativeCloudIcon: the episode screen's small marker that the story plays a script
// downloaded from the script service. Hidden at first; the canvas's OnScriptDownload
// shows it for a downloaded script and hides it when the download failed.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"

class NarrativeCanvas;

class NarrativeCloudIcon : public engine::Component {
public:
    engine::Ref<NarrativeCanvas> _narrativeCanvas;
    engine::Ref<engine::GameObject> _cloud;

    static void Describe(engine::ComponentType<NarrativeCloudIcon>& type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::SubscriptionToken subscription{};
};
