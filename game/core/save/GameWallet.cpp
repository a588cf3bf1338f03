// Game: the gem balance, paying a price, and the paying-player flag.
#include <algorithm>
#include <limits>

#include "engine/core/Ref.h"
#include "engine/prefs/Preferences.h"
#include "game/core/hub/App.h"
#include "game/core/ports/EventReporter.h"
#include "game/core/ports/Port.h"
#include "game/core/ports/StoreFront.h"
#include "game/core/save/Game.h"

// The balance and the paying-player mark are stored as named values under status(). Balance writes
// here go through SetGems, which stores first and then raises OnGemsChange with the new number.
// GemsAdd builds on that and reports the change to analytics; TryConsumeGems builds on GemsAdd,
// paying at once when the balance covers the price and otherwise opening the store and trying once
// more in its callback.
int Game::Gems() {
    return GetInt("gems", &status(), 20);
}

void Game::SetGems(int value) {
    SetInt("gems", value, &status(), "/status/gems");
    OnGemsChange.Raise(value);
}

// Raises the event without a write, which brings listeners up to date with the stored balance.
void Game::RefreshGems() {
    OnGemsChange.Raise(Gems());
}

void Game::GemsAdd(int gems, std::string_view analyticsTag) {
    if (gems == 0) return;
    // Summed in 64 bits so that nothing overflows before the clamp: 2,147,483,000 + 1,000 ends at
    // 2,147,483,647, and 10 - 25 ends at 0.
    const std::int64_t sum = std::int64_t{Gems()} + gems;
    SetGems(static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
    // An empty tag still changes the balance but sends no event.
    if (analyticsTag.empty()) return;
    const std::string tag(analyticsTag);
    if (gems < 0) {
        Port<EventReporter>::Get().CurrencySpent("GEM", tag, -gems);
    } else {
        Port<EventReporter>::Get().CurrencyEarned("GEM", tag, gems);
    }
}

void Game::TryConsumeGems(int gemCost, std::string analyticsTag, std::function<void()> onSucess,
                          std::function<void()> onFail) {
    // A price below 0 would credit gems as a spend.
    gemCost = std::max(gemCost, 0);
    const auto pay = [gemCost, analyticsTag](Game& game, const std::function<void()>& onSucess) {
        // With a price of 0 GemsAdd returns early, yet the save and onSucess still follow.
        game.GemsAdd(-gemCost, analyticsTag);
        game.Save(false, true);
        if (onSucess) onSucess();
    };
    if (Gems() >= gemCost) {
        pay(*this, onSucess);
        return;
    }
    // The store may outlive this component (a lost core object): the close checks first.
    Port<StoreFront>::Get().Open([self = engine::Ref<Game>(this), gemCost, pay, onSucess, onFail] {
        // The balance is read again because it may have changed while the store was open.
        if (self && self->Gems() >= gemCost) {
            pay(*self, onSucess);
        } else if (onFail) {
            onFail();
        }
    });
}

bool Game::Payer() {
    // A stored mark skips the search through past purchases, and a successful search stores it.
    if (GetInt("payer", &status()) != 0) return true;
    if (!FindPreviousPurchases()) return false;
    SetPayer();
    return true;
}

void Game::SetPayer() {
    SetInt("payer", 1, &status(), "/status/payer");
}

bool Game::FindPreviousPurchases() {
    const auto products = Port<StoreFront>::Get().InAppProductIds();
    // Without a product list nothing is stored, so a later Payer call searches again.
    if (!products) return false;
    return std::any_of(products->begin(), products->end(), [](const std::string& id) {
        return !id.empty() && engine::prefs::Shared().GetInt("purchased_" + id, 0) != 0;
    });
}

std::string Game::TimeLastPurchase() {
    return GetString("timelastpurchase", &status());
}

void Game::SetTimeLastPurchase(std::string_view seconds) {
    SetString("timelastpurchase", seconds, &status(), "/status/timelastpurchase");
}
