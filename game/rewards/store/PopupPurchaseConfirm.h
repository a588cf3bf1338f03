#pragma once
// PopupPurchaseConfirm: "thank you for your purchase", shown once a bought pack has been
// credited. "ok" closes it and runs onOk, then onHide; "close" (its close button, the back
// key, the backdrop) closes it and runs onHide. Both run when the closing starts.
#include <functional>
#include <string>

#include "game/core/ui/Popup.h"

class PopupPurchaseConfirm : public Popup {
public:
    std::function<void()> onOk;
    std::function<void()> onHide;

    // The popup shown, or none without a popup layer. The label text is not used.
    static PopupPurchaseConfirm* Show(std::function<void()> onOk, std::function<void()> onHide = {},
                                      const std::string& okText = {});

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupPurchaseConfirm>& type);
};
