#pragma once
// The two buttons that open the debug menu (PopupDebugNavigation) without a callback.
// DebugNavigation shows only while the hub's debug mode is on (the launch runner sets it
// in debug builds) and listens to m_myButton; DebugLibrary shows in every debug build and
// listens to the button on its own object. Their look starts switched off (see
// PopupDebugNavigation.h), so a release build, which lacks both, shows neither.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Button.h"

class DebugNavigation : public engine::Component {
public:
    engine::Ref<engine::ui::Button> m_myButton;

    static void Describe(engine::ComponentType<DebugNavigation>& type);

protected:
    // In Start, so that every Awake of the scene, the launch runner's included, has run.
    void Start() override;
    void OnDestroy() override;

private:
    engine::SubscriptionToken clicks = 0;
};

class DebugLibrary : public engine::Component {
public:
    static void Describe(engine::ComponentType<DebugLibrary>& type);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::SubscriptionToken clicks = 0;
};
