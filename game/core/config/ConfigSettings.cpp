// Config: the named settings, each with its path and its code default.
#include "engine/log/Log.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenes/SceneManager.h"
#include "game/core/config/Config.h"
#include "game/core/config/internal/SingleQuotes.h"
#include "game/core/content/LibraryData.h"
#include "game/core/hub/App.h"
#include "game/core/records/RecordFields.h"
#include "game/core/save/Game.h"
#include "game/core/settings/Settings.h"

namespace {

constexpr int kDefaultTicketsMax = 2;
constexpr int kDefaultMinutesToRecover = 120;
constexpr int kDefaultShareRewardGems = 75;
constexpr std::string_view kDefaultBookPreference = "TAVO2_Default_Book";

// A positive setting: 0 or less (or another kind) gives the default.
int PositiveSetting(std::string_view path, int defaultValue) {
    // The default is used twice: the lookup gives it for a missing value, a wrong kind or one
    // outside int, and the test below gives it for 0 or less. A maxLives of 3.5 reads as 0 and so
    // ends as 2.
    const int value = Config::SafeGetInt(path, defaultValue);
    return value > 0 ? value : defaultValue;
}

}  // namespace

int Config::TicketsMaxAmount() {
    return PositiveSetting("Lives/maxLives", kDefaultTicketsMax);
}

int Config::TicketsMinutesToRecover() {
    // 0 would divide the recovery by zero, and a negative interval would spend tickets.
    return PositiveSetting("Lives/minutesToRecover", kDefaultMinutesToRecover);
}

int Config::RestartEpisodeCost() {
    // Read without the positive test, so a configured 0 or negative cost is returned as it stands.
    return SafeGetInt("Misc/restartEpisodeCost", 1);
}

int Config::RestartVolumeCost() {
    return SafeGetInt("Misc/restartVolumeCost", 1);
}

int Config::GetDailyQuestRefreshHours() {
    return SafeGetInt("Game/dailyRefreshHours", 24);
}

int Config::GetRemainderNotificationMins() {
    return SafeGetInt("Game/remainderNotificationMins", 1440);
}

int Config::PremiumOptionPrice(const std::deque<std::string>& optionPrice) {
    struct Mark {
        std::string_view letter;
        int defaultValue;
    };
    constexpr Mark marks[] = {{"A", 25}, {"B", 20}, {"C", 15}, {"E", 5}};
    if (!optionPrice.empty()) {
        for (const Mark& mark : marks) {
            // Only the first mark counts, and it must match as a whole, so "AB" or "a" finds no
            // entry. A list of "B" and "A" reads "Narrative/gemsPremiumChoiceB", 20 by default,
            // while "D" falls through to the path without a letter, 10 by default.
            if (optionPrice.front() == mark.letter) {
                return SafeGetInt("Narrative/gemsPremiumChoice" + std::string(mark.letter),
                                  mark.defaultValue);
            }
        }
    }
    return SafeGetInt("Narrative/gemsPremiumChoice", 10);
}

bool Config::AdsEnabled() {
    // Only a JSON boolean is taken: the text "false" is another kind and leaves the adverts
    // enabled.
    return SafeGetBool("Ads/enabled", true);
}

int Config::MinutesBetweenInboxFetch() {
    return SafeGetInt("Misc/minutesBetweenInboxFetch", 60);
}

int Config::ShareAppLevelAppear() {
    return SafeGetInt("Misc/shareapplevelappear", 23);
}

std::string Config::GetShareAppLink() {
    return SafeGetString("Misc/shareAppLink", Settings::Current().shareAppLink);
}

std::vector<GameItem> Config::GetShareAppReward() {
    const std::string text = SafeGetString("Misc/shareAppRewardJSON", "");
    std::vector<GameItem> items;
    if (!text.empty()) {
        // The list is itself a string inside the JSON document, where double quotes would need
        // escaping, so it may be written with single quotes that are converted before reading.
        auto read = records::ReadText<std::vector<GameItem>>(config::WithDoubleQuotes(text));
        if (read)
            items = std::move(read).value();
        else
            engine::log::Debug("share reward setting unreadable: " + read.error());
    }
    // This covers a missing setting, an unreadable one and a readable but empty list, so callers
    // get at least one item.
    if (items.empty()) items.emplace_back(GameItemType::gems, kDefaultShareRewardGems);
    return items;
}

int Config::GetGameUpdateGems() {
    return SafeGetInt("Misc/gameUpdateRewardGems", 1);
}

std::vector<GameItem> Config::GetGameUpdateGemsAsReward() {
    return {GameItem(GameItemType::gems, GetGameUpdateGems())};
}

std::string Config::DefaultBook() {
    auto& preferences = engine::prefs::Shared();
    // Both ways out below store their choice, so later calls end here. The stored key is returned
    // without a look at the catalogue; ReplaceDefaultBook is the way to change it.
    if (std::string stored = preferences.GetString(kDefaultBookPreference); !stored.empty()) return stored;

    Game* game = App::Game();
    // The null test on game must stay ahead of the calls through it. The moment of the first call
    // matters: made from another scene, or before there is a game, it stores the fallback, and the
    // remote setting is not asked again while that stays stored.
    const bool newPlayerAtLaunch = engine::SceneManager::ActiveSceneName() == "1_Launch" && game &&
                                   game->GamesPlayed() <= 0 && game->FTUE_Landmark() < 3;
    if (newPlayerAtLaunch) {
        const std::string remote = SafeGetString("Misc/defaultBook", Config::kFallbackBook);
        const LibraryData* library = App::Library();
        // The catalogue must exist, be initialized and have its file info before a book is looked
        // up in it. If it is not ready, the fallback is stored just as for an unknown book.
        if (!remote.empty() && library && library->Initialized && library->GetFileInfo() &&
            library->GetBook(remote)) {
            preferences.SetString(kDefaultBookPreference, remote);
            // The game's last book is set along with the preference, so both name the same book.
            // The fallback path leaves the game's last book alone.
            game->SetBookLast(remote);
            return remote;
        }
    }
    preferences.SetString(kDefaultBookPreference, Config::kFallbackBook);
    return std::string(Config::kFallbackBook);
}

void Config::ReplaceDefaultBook(std::string_view key) {
    // The key replaces the stored one unchecked. An empty key would read as nothing stored and
    // make DefaultBook choose anew.
    engine::prefs::Shared().SetString(kDefaultBookPreference, key);
}

int Config::RateUsFirstTime() {
    return SafeGetInt("Misc/rateUsFirstTime", 2);
}

int Config::RateUsNextTimesIncrement() {
    return SafeGetInt("Misc/rateUsNextTimesIncrement", 6);
}
