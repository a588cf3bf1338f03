#pragma once
// The player's part in the story's popups, for tests that play episodes through: a couple
// popup is tapped away once it takes taps; the object-name popup gets kObjectName typed
// and confirmed (beforeNaming lets a test answer the name filter first).
#include <functional>

#include "engine/ui/InputField.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/PopupCouple.h"
#include "game/episode/PopupObjectName.h"

namespace gametest {

inline constexpr const char* kObjectName = "Pudding";

inline Popup* StoryPopup() {
    PopupManager* popups = PopupManager::Instance();
    Popup* front = popups ? popups->frontPopup.Get() : nullptr;
    return dynamic_cast<PopupCouple*>(front) || dynamic_cast<PopupObjectName*>(front) ? front : nullptr;
}

// True while one of the story's popups is in front.
inline bool AnswerStoryPopup(const std::function<void()>& beforeNaming = {}) {
    Popup* front = StoryPopup();
    if (auto* couple = dynamic_cast<PopupCouple*>(front)) {
        if (!couple->locked) PopupManager::Instance()->CloseFront();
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
