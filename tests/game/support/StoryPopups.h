#pragma once
// The player's part in the story's popups, for tests that play episodes through: a couple
// popup is tapped away once it takes taps; the object-name popup gets kObjectName typed
// and confirmed (beforeNaming lets a test answer the name filter first); the in-story shop
// gets its first free item chosen.
#include <functional>

#include "engine/ui/InputField.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/PopupCouple.h"
#include "game/episode/PopupObjectName.h"
#include "game/episode/shop/InGameShop.h"
#include "game/episode/shop/InGameShopManager.h"
#include "game/episode/shop/SwipeItemShop.h"

namespace gametest {

inline constexpr const char* kObjectName = "Pudding";

inline Popup* StoryPopup() {
    PopupManager* popups = PopupManager::Instance();
    Popup* front = popups ? popups->frontPopup.Get() : nullptr;
    return dynamic_cast<PopupCouple*>(front) || dynamic_cast<PopupObjectName*>(front) ||
                   dynamic_cast<InGameShopManager*>(front)
               ? front
               : nullptr;
}

// True while one of the story's popups is in front.
inline bool AnswerStoryPopup(const std::function<void()>& beforeNaming = {}) {
    Popup* front = StoryPopup();
    if (auto* couple = dynamic_cast<PopupCouple*>(front)) {
        if (!couple->locked) PopupManager::Instance()->CloseFront();
        return true;
    }
    if (auto* shop = dynamic_cast<InGameShopManager*>(front)) {
        if (shop->state == Popup::State::Idle && shop->TakesTaps()) {
            const auto& items = shop->inGameShopData.items;
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (!items[i].IsFree()) continue;
                shop->swiper->SelectNewItem(static_cast<int>(i), false);
                shop->CloseButton();
                break;
            }
        }
        return true;
    }
    auto* naming = dynamic_cast<PopupObjectName*>(front);
    if (!naming) return false;
    if (naming->state == Popup::State::Idle && !naming->checkingProfanity) {
        if (beforeNaming) beforeNaming();
        naming->inputField->SetText(kObjectName);
        naming->ButtonClick();
    }
    return true;
}

}  // namespace gametest
