#pragma once
// PopupChestInfo: the goal popup of the chapter chest: the episode at which the book's next
// chest is due and a bar of the episodes played towards it. "close" closes it; onClose
// runs as it hides.
//   PopupChestInfo::Show("marivane_1", nullptr);
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/ui/Popup.h"

class PopupChestInfo : public Popup {
public:
    // Template fields.
    engine::Ref<engine::ui::Label> textTX;
    engine::Ref<engine::ui::Slider> slider;

    std::function<void()> onClose;

    // The popup shown; none without the popup layer or the template.
    static PopupChestInfo* Show(const std::string& bookKey, std::function<void()> onClose);

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupChestInfo>& type);
};
