#pragma once
// The store popup as a player meets it: whether it is the front popup, and closing it
// with its own close button (the tap goes through the real hit test).
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestEngine.h"
#include "game/core/ui/PopupManager.h"
#include "game/rewards/store/PopupStore.h"

namespace gametest {

inline constexpr const char* kStorePath = "PopupsUI/Canvas/PopupManager/PopupStore";

inline PopupStore* FrontStore() {
    PopupManager* popups = PopupManager::Instance();
    return popups && popups->frontPopup ? dynamic_cast<PopupStore*>(popups->frontPopup.Get()) : nullptr;
}

inline bool StoreShowing() {
    return FrontStore() != nullptr;
}

// Lets the store open, taps its close button and lets the closing run.
inline void CloseStore(engine::testing::TestEngine& engine) {
    engine.StepSeconds(0.6);
    ASSERT_TRUE(engine.Tap(std::string(kStorePath) + "/Panel/Header/Close"));
    engine.StepSeconds(0.6);
}

}  // namespace gametest

namespace gametest {

// The buy button of a pack's tile in the open store ("Gems", "gems_small").
inline std::string StoreTileBuy(const std::string& row, const std::string& pack) {
    return std::string(kStorePath) + "/Panel/Scroll/Viewport/Content/" + row + "/Row/" + pack +
           "(Clone)/Root/Buy";
}

inline constexpr const char* kPurchaseConfirmOk =
    "PopupsUI/Canvas/PopupManager/PopupPurchaseConfirm/Panel/Buttons/Ok";

// Lets the store open, buys the pack with its tile (the store answers on a later frame)
// and taps "ok" on the confirmation.
inline void BuyInStore(engine::testing::TestEngine& engine, const std::string& row, const std::string& pack) {
    engine.StepSeconds(0.8);
    ASSERT_TRUE(engine.Tap(StoreTileBuy(row, pack))) << pack;
    engine.StepSeconds(0.8);
    ASSERT_TRUE(engine.Tap(kPurchaseConfirmOk));
    engine.StepSeconds(0.8);
}

}  // namespace gametest
