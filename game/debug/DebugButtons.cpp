/*
 * Two components that reveal their look and open the debug menu on a tap. Each keeps the token of
 * its click subscription and hands it back in OnDestroy, so the button no longer calls a handler
 * of a destroyed component.
 */
#include "game/debug/DebugButtons.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "game/debug/PopupDebugNavigation.h"
#include "game/debug/internal/ShowLook.h"

static const engine::ComponentRegistration<DebugNavigation> navigationRegistration("DebugNavigation");
static const engine::ComponentRegistration<DebugLibrary> libraryRegistration("DebugLibrary");

void DebugNavigation::Describe(engine::ComponentType<DebugNavigation>& type) {
    type.Field("m_myButton", &DebugNavigation::m_myButton);
}

void DebugNavigation::Start() {
    // With debug mode off the whole object goes dark before its look is shown or a click handler
    // is added.
    if (!App::_debugModeEnabled) {
        Owner().SetActive(false);
        return;
    }
    debugtools::ShowLook(Owner());
    if (m_myButton) clicks = m_myButton->onClick.Subscribe([] { PopupDebugNavigation::Show(); });
}

void DebugNavigation::OnDestroy() {
    if (m_myButton) m_myButton->onClick.Unsubscribe(clicks);
}

void DebugLibrary::Describe(engine::ComponentType<DebugLibrary>&) {}

void DebugLibrary::Awake() {
    debugtools::ShowLook(Owner());
    // Unlike DebugNavigation, this one does not ask for debug mode.
    if (auto* button = GetComponent<engine::ui::Button>())
        clicks = button->onClick.Subscribe([] { PopupDebugNavigation::Show(); });
}

void DebugLibrary::OnDestroy() {
    if (auto* button = GetComponent<engine::ui::Button>()) button->onClick.Unsubscribe(clicks);
}
