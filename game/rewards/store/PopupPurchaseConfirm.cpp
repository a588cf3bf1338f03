/*
 * Connects the buttons of a thank-you popup to its caller's callbacks. Show creates the popup,
 * stores both callbacks in it and then hands it to the PopupManager, and a later click passes them
 * on to Done. A tag other than "ok" or "close" does nothing.
 */
#include "game/rewards/store/PopupPurchaseConfirm.h"

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/ActionExtensions.h"
#include "game/core/ui/PopupManager.h"

static const engine::ComponentRegistration<PopupPurchaseConfirm> registration("PopupPurchaseConfirm");

void PopupPurchaseConfirm::Describe(engine::ComponentType<PopupPurchaseConfirm>& type) {
    type.Inherit<Popup>();
}

PopupPurchaseConfirm* PopupPurchaseConfirm::Show(std::function<void()> onOk, std::function<void()> onHide,
                                                 const std::string&) {
    auto* popup = PopupManager::Create<PopupPurchaseConfirm>("PopupPurchaseConfirm");
    // Without a popup neither callback is kept or run, so a caller that waits for onHide has to
    // check the result.
    if (!popup) return nullptr;
    popup->onOk = std::move(onOk);
    popup->onHide = std::move(onHide);
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupPurchaseConfirm::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    const std::string t = Tag(tag);
    // The callbacks are copied: the popup is destroyed once its closing ends.
    if (t == "ok") {
        PopupManager::Instance()->Done(this, [ok = onOk, hide = onHide] {
            ActionExtensions::SafeInvoke(ok);
            ActionExtensions::SafeInvoke(hide);
        });
    } else if (t == "close") {
        PopupManager::Instance()->Done(this, onHide);
    }
}
