/*
 * Charges gems for one item and records it as owned in the wardrobe. The caller sets item and the
 * callbacks, Buy starts the payment, and Bought or Failed ends it; paying stays true in between.
 * Both callbacks are dropped after either result, so they must be set again for the next purchase.
 */
#include "game/episode/shop/InGameShop.h"

#include <cstdio>

#include "engine/templates/ComponentType.h"
#include "game/core/hub/App.h"
#include "game/core/launch/CoreEvent.h"
#include "game/core/save/Game.h"
#include "game/core/vocabulary/AvatarVocabulary.h"
#include "game/online/Analytics.h"

static const engine::ComponentRegistration<InGameShop> registration("InGameShop");

void InGameShop::Describe(engine::ComponentType<InGameShop>&) {}

std::string InGameShop::SourceTag(const NarrativeCanvasParams& params, const std::string& value) {
    // Three int values of up to 11 characters each make a prefix of at most 53, which fits the
    // buffer.
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "NARRATIVE_S%02d_V%02d_E%02d_ITEM", params.bookID,
                  params.volumeIDSR2, params.episodeInVol);
    return prefix + value;
}

bool InGameShop::IsOwned(const InGameItemShop& item) {
    Game* game = App::Game();
    return game && game->ClosetItem_Owned(ClosetSection::unknown, item.value, "");
}

void InGameShop::CheckoutButtonClicked(bool) {
    if (item) Buy(item->gems);
}

void InGameShop::Buy(int price) {
    Game* game = App::Game();
    if (price <= 0 || !item || paying || !game || IsOwned(*item)) return;
    // Set before the call, so that an answer given at once can clear it again.
    paying = true;
    const engine::Ref<InGameShop> self = this;
    game->TryConsumeGems(
        price, SourceTag(NarrativeCanvasParams::shared, item->value),
        [self, price] {
            if (self) self->Bought(price);
        },
        [self] {
            if (self) self->Failed();
        });
}

void InGameShop::Bought(int price) {
    // Cleared before confirm runs, because the shop popup refuses to close while a payment is
    // marked as running.
    paying = false;
    Game* game = App::Game();
    if (!item || !game) return;
    game->ClosetItem_Save(ClosetSection::unknown, item->value, price);
    Analytics::Send_VirtualCurrencySpend("GEM", Analytics::ITYPE_CLOSET + "_" + item->value, price);
    if (Runner* runner = App::GetRunner()) runner->OnEvent(CoreEvent("updateBadges", "none", nullptr));
    // Moved out before the members are cleared, so confirm can already set up another purchase.
    const std::function<void()> confirm = std::move(onBuyConfirm);
    item.reset();
    onBuyConfirm = {};
    onBuyCancel = {};
    if (confirm) confirm();
}

void InGameShop::Failed() {
    paying = false;
    const std::function<void()> cancel = std::move(onBuyCancel);
    onBuyConfirm = {};
    onBuyCancel = {};
    if (cancel) cancel();
}
