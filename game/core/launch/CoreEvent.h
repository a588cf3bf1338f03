#pragma once
// CoreEvent: what UI widgets and services tell the active scene's runner, through its
// OnClick or OnEvent, which answer whether they handled it. The vocabulary:
//   "clickBook"   book key          a book tile was tapped (sender: the tile)
//   "clickFooter" footer entry key  a footer tab was selected
//   "clickBanner" "marivane_<n>"    a season banner was followed
//   "showStore"   "gemsClick"       a currency counter was tapped
//   "updateBadges" "none"           after a wardrobe checkout or an inbox claim
//   "inboxClaimed" inbox item uid   right after "updateBadges" for an inbox claim
//   "shareRewarded" "none"          the share reward was credited
//   "questProgress_global" category a global quest advanced within its tier
//   "questClaim"  quest status text a quest reward is being claimed
//   "questClaimed" category         a quest reward was claimed
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct CoreEvent {
    CoreEvent() = default;
    CoreEvent(std::string eventName, std::string eventCode, engine::GameObject* sender)
        : eventName(std::move(eventName)), eventCode(std::move(eventCode)), sender(sender) {}

    std::string eventName;
    std::string eventCode;                   // the detail
    engine::Ref<engine::GameObject> sender;  // the scene object that sent it, or none
};
