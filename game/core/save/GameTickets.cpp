// Game: the ticket count, its recovery origin and the unlimited-ticket window.
#include <algorithm>
#include <limits>

#include "engine/prefs/Preferences.h"
#include "game/core/config/Config.h"
#include "game/core/ports/EventReporter.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/time/NetworkTime.h"

// Reading can also write: when no usable count is stored, one is chosen and saved without raising
// OnTicketsChange. The smallest int marks a missing entry, so that a stored negative count gets
// the configured maximum without consulting the older preference.
int Game::Tickets() {
    constexpr int missing = std::numeric_limits<int>::min();
    const int stored = GetInt("tickets", &status(), missing);
    if (stored >= 0) return stored;
    int chosen = Config::TicketsMaxAmount();
    if (stored == missing) {
        // Installs from before the save game kept the count in the preference table.
        const std::int64_t legacy = engine::prefs::Shared().GetInt("TAVO2_Lives", -1);
        if (legacy >= 0 && legacy <= std::numeric_limits<int>::max()) chosen = static_cast<int>(legacy);
    }
    SetInt("tickets", chosen, &status(), "/status/tickets");
    return chosen;
}

void Game::SetTickets(int value) {
    value = std::max(value, 0);
    // An unchanged count causes neither a write nor an event, and the value is already raised to
    // at least 0 here.
    if (value == Tickets()) return;
    SetInt("tickets", value, &status(), "/status/tickets");
    OnTicketsChange.Raise(value);
}

void Game::TicketsAdd(int ticketsToAdd, std::string_view analyticsTag) {
    if (ticketsToAdd == 0) return;
    if (ticketsToAdd < 0 && InfiniteTickets()) return;  // free play while the window is open
    const int count = Tickets();
    const int cap = Config::TicketsMaxAmount();
    // Added in 64 bits so a large reward cannot overflow before the clamp; 2 tickets minus 5 gives
    // -3 and is stored as 0.
    const std::int64_t sum = std::int64_t{count} + ticketsToAdd;
    // The origin moves only when the count drops from full. With a cap of 5, going from 5 to 4
    // starts the clock and 4 to 3 leaves it running. It is set before SetTickets so that listeners
    // already see the new origin.
    if (count >= cap && sum < cap) SetTicketsOriginTS(NetworkTime::NowTS());  // recovery starts now
    SetTickets(static_cast<int>(std::clamp<std::int64_t>(sum, 0, std::numeric_limits<int>::max())));
    const std::string tag(analyticsTag);
    if (ticketsToAdd < 0) {
        Port<EventReporter>::Get().CurrencySpent("TICKET", tag, -ticketsToAdd);
    } else {
        Port<EventReporter>::Get().CurrencyEarned("TICKET", tag, ticketsToAdd);
    }
}

void Game::TicketsFill() {
    // Only raises the count; a player holding more than the cap keeps the surplus.
    if (const int cap = Config::TicketsMaxAmount(); Tickets() < cap) SetTickets(cap);
}

std::int64_t Game::TicketsOriginTS() {
    std::string origin = GetString("ticketsOrigin", &status());
    if (origin.empty()) origin = engine::prefs::Shared().GetString("TAVO2_LivesSpendOrigin");
    return savevalues::ParseInteger(origin).value_or(0);
}

void Game::SetTicketsOriginTS(std::int64_t seconds) {
    SetString("ticketsOrigin", std::to_string(seconds), &status(), "/status/ticketsOrigin");
}

std::int64_t Game::InfiniteTicketsTS() {
    const auto end = savevalues::ParseInteger(GetString("infinitelives", &status()));
    // Works with the strict comparison in InfiniteTickets: an end equal to now is already closed.
    return end ? *end : NetworkTime::NowTS();  // none reads as a window that just closed
}

void Game::SetInfiniteTicketsTS(std::int64_t seconds) {
    SetString("infinitelives", std::to_string(seconds), &status(), "/status/infinitelives");
    // Either branch raises the event: below the cap through SetTickets, otherwise directly, so
    // listeners learn of the window even when the count stays the same.
    if (Tickets() < Config::TicketsMaxAmount()) {
        TicketsFill();
    } else {
        OnTicketsChange.Raise(Tickets());
    }
}

bool Game::InfiniteTickets() {
    return InfiniteTicketsTS() > NetworkTime::NowTS();
}

std::int64_t Game::SecondsToFullTickets() {
    const int count = Tickets();
    const int cap = Config::TicketsMaxAmount();
    if (count >= cap || InfiniteTickets()) return 0;
    const std::int64_t interval = std::int64_t{Config::TicketsMinutesToRecover()} * 60;
    // The running ticket needs what is left of its interval, and each further one a full interval.
    // With a cap of 5, 3 tickets, 30 minutes each and an origin 600 seconds ago, that is 1200 + 1
    // * 1800 = 3000 seconds.
    return TicketsOriginTS() + interval - NetworkTime::NowTS() + std::int64_t{cap - count - 1} * interval;
}
