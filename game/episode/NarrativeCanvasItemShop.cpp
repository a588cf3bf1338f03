// NarrativeCanvas: "itemShop NAME", the in-story shop. The command does not hold the
// story: the next line shows at once under the shop, and waits for it, because the tap
// area is hidden and the dialogue panels slide away until an item is chosen. The chosen
// value becomes the shop's story variable and the preference of that name, so that a
// replay sets it again without reopening the shop. A shop that cannot open brings the
// panels and the tap area back and leaves the variable unset.
#include "dialogue/runtime/Runner.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Preferences.h"
#include "engine/tween/Tween.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/ui/PopupManager.h"
#include "game/episode/NarrativeCanvas.h"
#include "game/episode/NarrativeVarsRAM.h"
#include "game/episode/shop/InGameShopManager.h"
#include "game/episode/stage/NarrativeDialogGroup.h"

namespace {

constexpr float kPanelSeconds = 0.5f;
constexpr double kBeforeShop = 0.25, kAfterChoice = 0.75, kAfterClose = 0.25;
constexpr float kWorldUnit = 100;  // canvas pixels of one world unit of the panel moves

void MoveX(engine::GameObject* panel, float worldUnits, float seconds) {
    if (!panel) return;
    const float to = panel->Rect().anchoredPosition.x + worldUnits * kWorldUnit;
    engine::tween::MoveAnchoredX(*panel, to, seconds);
}

}  // namespace

void NarrativeCanvas::Command_ItemShop(const std::vector<std::string>& parameters) {
    const std::string name = parameters.empty() ? "" : parameters[0];
    if (RuntimeProgress_IsPlaying({}, "itemShop") && varsRAM) {
        const auto shop = InGameShopManager::LoadData(sharedParams.bookKey, name);
        const std::string stored = shop && !shop.value().variable.empty()
                                       ? engine::prefs::Shared().GetString(shop.value().variable)
                                       : "";
        if (!stored.empty()) {
            varsRAM->SetValue(shop.value().variable, stored);
            return;
        }
    }
    itemShopShowing = true;
    StartRoutine(CR_ItemShop(name));
}

engine::Routine NarrativeCanvas::CR_ItemShop(std::string name) {
    co_await engine::EndOfFrame();
    if (clickScreen) clickScreen->SetActive(false);
    ItemShopTransition(true, kPanelSeconds);
    co_await engine::WaitForSeconds(kBeforeShop);
    const engine::Ref<NarrativeCanvas> self = this;
    const auto onReturn = [self](const std::string& variable, const std::string& value,
                                 InGameShopManager* shop, std::function<void()> hide) {
        if (self)
            self->StartRoutine(
                self->CR_ItemShopEnd(variable, value, engine::Ref<InGameShopManager>(shop), hide));
    };
    if (InGameShopManager::Show(sharedParams.bookKey, name, onReturn)) co_return;
    // The panels come back from where they went, once there.
    co_await engine::WaitForSeconds(kPanelSeconds - kBeforeShop);
    ItemShopTransition(false, kPanelSeconds);
    if (clickScreen) clickScreen->SetActive(true);
    itemShopShowing = false;
}

engine::Routine NarrativeCanvas::CR_ItemShopEnd(std::string variable, std::string value,
                                                engine::Ref<InGameShopManager> shop,
                                                std::function<void()> hide) {
    AudioManager::Play("Ui_Tap_Narrative");
    if (varsRAM && !variable.empty()) {
        varsRAM->SetValue(variable, value);
        engine::prefs::Shared().SetString(variable, value);
    }
    if (hide) hide();
    co_await engine::WaitForSeconds(kAfterChoice);
    if (shop) PopupManager::Instance()->Done(shop.Get(), {});
    co_await engine::WaitForSeconds(kAfterClose);
    ItemShopTransition(false, kPanelSeconds);
    if (clickScreen) clickScreen->SetActive(true);
    itemShopShowing = false;
}

void NarrativeCanvas::ItemShopTransition(bool outOfView, float duration) {
    const float side = outOfView ? 1.0f : -1.0f;
    if (groupCabaners.size() >= 2) {
        MoveX(groupCabaners[0] ? &groupCabaners[0]->Owner() : nullptr, 10 * side, duration);
        MoveX(groupCabaners[1] ? &groupCabaners[1]->Owner() : nullptr, -10 * side, duration);
    }
    MoveX(groupPlayer ? &groupPlayer->Owner() : nullptr, -10 * side, duration);
    MoveX(groupNarrator ? &groupNarrator->Owner() : nullptr, 10 * side, duration);
    MoveX(separatorUI.Get(), -10 * side, duration);
}
