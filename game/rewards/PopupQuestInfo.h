#pragma once
// PopupQuestInfo: a quest's title and explanation, opened from a quest row's info button.
// "ok" and "close" (the back key, the backdrop) close it; onClose runs as it hides.
//   PopupQuestInfo::Show(status, nullptr);
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/core/ui/Popup.h"
#include "game/rewards/Quest.h"

class PopupQuestInfo : public Popup {
public:
    // Template fields.
    engine::Ref<engine::ui::Label> title;
    engine::Ref<engine::ui::Label> body;
    engine::Ref<engine::ui::Label> ok;  // left as the template has it

    std::function<void()> onClose;

    // The popup shown; none without the popup layer or the template.
    static PopupQuestInfo* Show(const Quest::QuestStatusInfo& itemData, std::function<void()> onClose);

    void OnPopupPanelButtonClick(const std::string& tag, PopupButton* button) override;

    static void Describe(engine::ComponentType<PopupQuestInfo>& type);
};
