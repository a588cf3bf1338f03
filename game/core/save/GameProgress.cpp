// The progress values of the save tree.
#include "game/core/ports/EventReporter.h"
#include "game/core/ports/Port.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"

std::string Game::Timestamp() {
    return GetString("timestamp", &progress());
}

// A result of 0 stands for both no timestamp and an unreadable one; only the unreadable one is
// reported as an error.
std::int64_t Game::TimestampLong() {
    const std::string text = Timestamp();
    if (text.empty()) return 0;
    if (const auto value = savevalues::ParseInteger(text)) return *value;
    Port<EventReporter>::Get().Error("Error parsing Timestamp " + text + ": not a decimal integer");
    return 0;
}

std::string Game::Summary() {
    return GetString("summary", &progress());
}

// The order of the fields is the format: 20 gems, 5 tickets, 3 games, book "marivane_1" and a last
// value of 2 give "20;5;3;marivane_1;2". Calling Tickets() can itself store a count, so collecting
// the summary may change the tree.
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
