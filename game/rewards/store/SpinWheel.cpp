/*
 * Decides whether a spin may be taken and when the next one is due, from the parsed rules and the
 * time kept in the save. SetSpinNextDay writes that time as decimal text, and IsAvailable parses
 * it back.
 */
#include "game/rewards/store/SpinWheel.h"

#include <ctime>

#include "game/core/hub/App.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"
#include "game/core/time/NetworkTime.h"
#include "game/online/FirebaseManager.h"

std::optional<Spinner> SpinWheel::Rules() {
    return Spinner::Parse(FirebaseManager::SpinnerJson());
}

std::optional<std::vector<std::vector<GameItem>>> SpinWheel::GetPrizes() {
    auto rules = Rules();
    if (!rules) return std::nullopt;
    return std::move(rules->prizes);
}

int SpinWheel::GetJackpotGems() {
    const auto rules = Rules();
    return rules && rules->prizes ? rules->jackpot_gems : DefaultJackpotGems;
}

std::int64_t SpinWheel::NextLocalMidnight(std::int64_t now) {
    const std::time_t time = static_cast<std::time_t>(now);
    std::tm local{};
    // A failed conversion falls back to 24 hours ahead.
    if (!localtime_r(&time, &local)) return now + 86400;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // A day of 32 is fine: mktime carries 31 January plus one over to 1 February. A spin at
    // exactly midnight gets the following midnight, not the same one.
    local.tm_mday += 1;
    local.tm_isdst = -1;  // the zone's rule at that date, not today's
    return static_cast<std::int64_t>(std::mktime(&local));
}

void SpinWheel::SetSpinNextDay(bool forceSave) {
    Game* game = App::Game();
    if (!game) return;
    game->SetSpinNext(std::to_string(NextLocalMidnight(NetworkTime::NowTS())));
    if (forceSave) game->Save(false, true);
}

bool SpinWheel::IsAvailable() {
    Game* game = App::Game();
    if (!game || game->Level() < MinLevel) return false;
    const auto rules = Rules();
    if (!rules || !rules->enabled || !rules->prizes || rules->prizes->empty()) return false;
    const std::int64_t next = savevalues::ParseInteger(game->SpinNext()).value_or(0);
    return NetworkTime::SecondsTo(next) <= 0;
}
