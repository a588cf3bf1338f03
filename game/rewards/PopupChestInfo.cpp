/*
 * Shows how far a book has come towards its next chest, taking the goal and the current episode
 * from PopupChest and the claimed count from the save.
 */
#include "game/rewards/PopupChestInfo.h"

#include "engine/templates/ComponentType.h"
#include "game/core/helpers/TextFormat.h"
#include "game/core/helpers/Util.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/ui/PopupManager.h"
#include "game/rewards/PopupChest.h"

static const engine::ComponentRegistration<PopupChestInfo> registration("PopupChestInfo");

void PopupChestInfo::Describe(engine::ComponentType<PopupChestInfo>& type) {
    type.Inherit<Popup>().Field("textTX", &PopupChestInfo::textTX).Field("slider", &PopupChestInfo::slider);
}

PopupChestInfo* PopupChestInfo::Show(const std::string& bookKey, std::function<void()> onClose) {
    auto* popup = PopupManager::Create<PopupChestInfo>("PopupChestInfo");
    if (!popup) return nullptr;
    popup->onClose = std::move(onClose);
    SetText(popup->textTX,
            textformat::Format(App::T("chest_nextGiftGoal"),
                               {Core::Util::NumberToString(PopupChest::GetNextGoal(bookKey), false)}));
    const int level = PopupChest::GetBookLastPlayedLevel(bookKey);
    ::Game* game = App::Game();
    // Without a save both this count and the level are 0, so the bar below stays hidden.
    const int claimed = game ? game->GetEndOfChapterClaimed(bookKey) : 0;
    if (popup->slider) {
        // The bar appears once the player is past the episodes of the chests already claimed. With
        // 1 claimed, level 20 hides it, and level 27 shows it at (27 - 1) % 20 = 6 out of 20.
        const bool shown = level > claimed * PopupChest::EpisodesPerChest;
        popup->slider->Owner().SetActive(shown);
        popup->slider->maxValue = PopupChest::EpisodesPerChest;
        // Level 0 gives -1, which the bar shows as empty.
        popup->slider->SetValue(static_cast<float>((level - 1) % PopupChest::EpisodesPerChest));
    }
    PopupManager::Instance()->Show(popup);
    return popup;
}

void PopupChestInfo::OnPopupPanelButtonClick(const std::string& tag, PopupButton*) {
    if (Tag(tag) == "close") PopupManager::Instance()->Done(this, onClose);
}
