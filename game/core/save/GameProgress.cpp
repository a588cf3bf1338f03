// The progress values of the save tree, and the wallet reads its summary needs.
#include <limits>

#include "engine/prefs/Preferences.h"
#include "game/core/config/Config.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/online/Analytics.h"

std::string Game::Timestamp() {
    return GetString("timestamp", &progress());
}

std::int64_t Game::TimestampLong() {
    const std::string text = Timestamp();
    if (text.empty()) return 0;
    if (const auto value = savevalues::ParseInteger(text)) return *value;
    Analytics::Send_Error("Error parsing Timestamp " + text + ": not a decimal integer");
    return 0;
}

std::string Game::Summary() {
    return GetString("summary", &progress());
}

std::string Game::SummaryCollect() {
    const std::string book = BookLast();
    return std::to_string(Gems()) + ";" + std::to_string(Tickets()) + ";" + std::to_string(GamesPlayed()) +
           ";" + book + ";" + std::to_string(TicketEpisodesGet(book));
}

std::string Game::Version() {
    return GetString("version", &progress());
}

int Game::Level() {
    return GetInt("level", &progress());
}

std::string Game::CreationTS() {
    return GetString("creationts", &status());
}

std::string Game::test_ab() {
    return GetString("test_ab", &status());
}

int Game::Gems() {
    return GetInt("gems", &status(), 20);
}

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

int Game::GamesPlayed() {
    return GetInt("gamesplayed", &status());
}

std::string Game::BookLast() {
    return GetString("lastbook", &status(), "marivane_1");
}

int Game::TicketEpisodesGet(std::string_view book) {
    return GetInt("ticket_episodes", &GetBookNode(book), 1);
}
