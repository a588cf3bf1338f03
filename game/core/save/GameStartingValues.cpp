// Game: the remote starting values of a new player, applied once per install.
#include "game/core/config/Config.h"
#include "game/core/config/InitialValues.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/save/Game.h"
#include "game/core/time/NetworkTime.h"

namespace {
constexpr std::string_view kGemsSetFlag = "TAVO2_Initial_Gems_Set";
constexpr std::string_view kTicketsSetFlag = "TAVO2_Initial_Tickets_Set";
constexpr int kNewSaveGems = 20;  // the balance of the built-in default save
}  // namespace

void Game::OnInitialValuesUpdate() {
    // Once per run: later payloads of the run do not apply again.
    InitialValues::OnUpdate.Unsubscribe(initialValuesSubscription);
    initialValuesSubscription = 0;
    if (GamesPlayed() > 1 || FTUE_Landmark() >= 4) return;  // not a new player
    SetInitialGems();
    SetInitialTickets();
    Save(false, false);
}

void Game::SetInitialGems() {
    if (PreferenceFlags::IsSet(kGemsSetFlag)) return;
    // Only an untouched balance: a player who already earned or spent keeps theirs.
    if (const int gems = InitialValues::Gems(); Gems() == kNewSaveGems && gems >= 0 && gems != kNewSaveGems)
        SetGems(gems);
    PreferenceFlags::Set(kGemsSetFlag, true);
}

void Game::SetInitialTickets() {
    if (PreferenceFlags::IsSet(kTicketsSetFlag)) return;
    const int tickets = InitialValues::Tickets();
    const int count = Tickets();
    if (tickets > 0 && tickets != count && count == Config::TicketsMaxAmount()) {
        SetInt("tickets", tickets, &status(), "/status/tickets");
        if (tickets < count) SetTicketsOriginTS(NetworkTime::NowTS());
    }
    PreferenceFlags::Set(kTicketsSetFlag, true);
}
