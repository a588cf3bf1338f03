#pragma once
// PopupManager: the one popup stack of the game. It lives on the popup layer, the
// template "ui/PopupsUI" that the first scene's runner instantiates and that survives
// scene changes (a later copy of the layer destroys itself at once):
//   PopupsUI (PopupsUI: switches the layer's camera)
//     PopupCamera
//     Canvas (the layer)
//       PopupManager (this)   the popups are its children, beside the backdrop
//         Background          the dimming backdrop (PopupBackground), drawn just beneath the front popup
//       Overlay               toast-like popups outside the stack
// Every popup class has a static Show that creates its popup from its template
// (CreatePopupFromName), fills it and stacks it (Show). The top of the stack is the front
// popup; a popup shown over another hides it (it stays stacked, switched off) unless the
// new one is marked showOverPrevious, and comes back with its opening animation when the
// one above it closes. Done closes a popup for good; its callback runs when the closing
// starts, so a popup opened there is in front at once. The backdrop fades in with the
// first popup and out with the last one, timed to vanish with it.
// The back key and a backdrop tap send "close" to the front popup when it is Idle and
// allows it. Main thread only.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/events/Event.h"
#include "engine/log/Log.h"
#include "engine/templates/Describe.h"
#include "engine/templates/Template.h"
#include "game/core/ui/Popup.h"

class PopupBackground;

class PopupManager : public engine::Component {
public:
    static inline engine::Ref<PopupManager> instance;
    // True when the backdrop comes up, false once it has faded out after the last popup.
    static inline engine::Event<bool> OnShowingPopups;

    // Template fields.
    engine::Ref<PopupBackground> background;
    engine::Ref<engine::GameObject> overlayTransform;

    engine::Ref<Popup> frontPopup;
    std::vector<engine::Ref<Popup>> activePopups;  // the stack, bottom first

    static PopupManager* Instance() { return instance.Get(); }  // none before Initialize
    static void Initialize();  // instantiates the popup layer "PopupsUI" from the folder "ui"

    // A copy of the template "Popups/" + name (fromBuild) or "popups/" + name through the
    // content lookup, under the manager, named like the template; none when the template
    // or the manager is missing, or the template has no Popup.
    static Popup* CreatePopupFromName(std::string_view name, bool fromBuild = true);
    static Popup* CreatePopupFromPrefab(const engine::Template& prefab);
    // The built-in popup as its class; none (and the copy destroyed) when it is another.
    template <class T>
    static T* Create(std::string_view name);

    void Show(Popup* popup);
    void Done(Popup* popup, std::function<void()> onHide);
    // Sends "close" to an Idle front popup that allows it; false when there is none.
    bool CloseFront();

    bool IsShowingPopups() const;  // the backdrop is up (also while it fades out)
    static bool ShowingPopup();    // there is a front popup

    // For toast-like popups in the overlay: OnShowingPopups(true) for a popup, false for none.
    void ShowCallback(Popup* popup);
    void HideCallback(Popup* popup);
    bool HasLiveToast() const;  // something is showing in the overlay

    void OnBackgroundClicked();

    static void Describe(engine::ComponentType<PopupManager>& type);

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowFront();
    void Hide(Popup& popup, std::function<void()> onHide);
    void SortBackground();
    void ShowBackground();
    void FadeOutBackground(float popupExitTime);
};

template <class T>
T* PopupManager::Create(std::string_view name) {
    Popup* popup = CreatePopupFromName(name, true);
    if (!popup) return nullptr;
    if (T* typed = dynamic_cast<T*>(popup)) return typed;
    engine::log::Debug("popup template " + std::string(name) + " is not of the expected class");
    engine::Destroy(&popup->Owner());
    return nullptr;
}
