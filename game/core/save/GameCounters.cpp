// Game: the player's counters and flags, the quest counters and the A/B assignments.
#include "game/core/config/Config.h"
#include "game/core/config/JSONObjectMarivane.h"
#include "game/core/save/Game.h"
#include "game/core/save/SaveValues.h"

int Game::GamesPlayed() {
    return GetInt("gamesplayed", &status());
}
void Game::SetGamesPlayed(int value) {
    SetInt("gamesplayed", value, &status(), "/status/gamesplayed");
}

std::string Game::BookLast() {
    return GetString("lastbook", &status(), "marivane_1");
}
void Game::SetBookLast(std::string_view book) {
    SetString("lastbook", book, &status(), "/status/lastbook");
}

int Game::FTUE_Landmark() {
    return GetInt("ftue_landmark", &status());
}
void Game::SetFTUE_Landmark(int value) {
    SetInt("ftue_landmark", value, &status(), "/status/ftue_landmark");
}

int Game::FTUE_Restart() {
    // The mixed-case key works because SetString and FindText both pass keys through Lower, so
    // reader and writer meet at the same stored name.
    return GetInt("FTUE_Restart", &status());
}
void Game::SetFTUE_Restart(int value) {
    SetInt("FTUE_Restart", value, &status(), "/status/FTUE_Restart");
}

int Game::FTUE_Closet() {
    return GetInt("FTUE_Closet", &status());
}
void Game::SetFTUE_Closet(int value) {
    SetInt("FTUE_Closet", value, &status(), "/status/FTUE_Closet");
}

int Game::sharedAppReward() {
    return GetInt("share_reward", &status());
}
void Game::SetSharedAppReward(int value) {
    SetInt("share_reward", value, &status(), "/status/share_reward");
}

int Game::gameVersion() {
    return GetInt("game_version", &status());
}
void Game::SetGameVersion(int value) {
    SetInt("game_version", value, &status(), "/status/game_version");
}

int Game::SpinDay() {
    const int day = GetInt("spinday", &status(), 1);
    // A stored 0 is raised to 1 just like a missing entry, so callers counting from day 1 do not
    // meet day 0.
    return day == 0 ? 1 : day;
}
void Game::SetSpinDay(int value) {
    SetInt("spinday", value, &status(), "/status/spinday");
}

std::string Game::SpinNext() {
    // Trimming happens on reading only; the stored and uploaded text keeps its blanks.
    return std::string(savevalues::Trim(GetString("spinnext", &status())));
}
void Game::SetSpinNext(std::string_view value) {
    SetString("spinnext", value, &status(), "/status/spinnext");
}

std::string Game::SeasonalGifts() {
    return GetString("seasonalGifts", &status());
}
void Game::SetSeasonalGifts(std::string_view value) {
    SetString("seasonalGifts", value, &status(), "/status/seasonalGifts");
}

void Game::SetLevel(int value) {
    // The level lives under the progress node, unlike the counters around it, which live under
    // status. Level() reads the same place, so the two must move together.
    SetInt("level", value, &progress(), "/progress/level");
}

float Game::Score() {
    return GetFloat("score", &status());
}
void Game::SetScore(float value) {
    SetFloat("score", value, &status(), "/status/score");
}

bool Game::canShowSharedAppReward() {
    // The reward is offered from the configured level upwards and only while its counter is 0;
    // storing another number there ends the offer.
    return Level() >= Config::ShareAppLevelAppear() && sharedAppReward() == 0;
}

// ---- A/B assignments ----

bool Game::ABS5UnlockAllCloset() {
    return GetInt("s5unlockallcloset", &abTests()) != 0;
}
void Game::SetABS5UnlockAllCloset() {
    SetInt("s5unlockallcloset", 1, &abTests(), "/abtests/s5unlockallcloset");
}

Game::Json Game::ABNarrative() {
    return abTestsNarrative();
}

// Merges new assignments without changing old ones. With "3" saved as "a", an incoming "3": "b"
// and "4": "c" leave "3" at "a" and add "4" as "c".
void Game::ABNarrativeSave(const JSONObjectMarivane& newNarrative) {
    // The object check matters because items() also walks an array, and would then hand out the
    // indexes "0", "1" as season names.
    if (newNarrative.IsEmptyOrNull() || !newNarrative.json.is_object()) return;
    for (const auto& [season, episodes] : newNarrative.json.items()) {
        // The reference is fetched again for each season because adding a member can move its
        // siblings. The inner loop adds members only inside this node, so the reference holds
        // until the next season.
        Json& saved = savevalues::Child(abTestsNarrative(), season);  // the season key as given
        if (!episodes.is_object()) continue;
        for (const auto& [episode, variant] : episodes.items()) {
            // A place keeps the first variant it received; only texts are variants.
            if (saved.contains(savevalues::Lower(episode)) || !variant.is_string()) continue;
            SetString(episode, variant.get<std::string>(), &saved,
                      "/abtests/narrative/" + season + "/" + episode);
        }
    }
    // Not forced, so a payload that added nothing does not cause a write by itself. When something
    // is written, the progress timestamp is renewed too.
    Save(false, true);
}

// ---- Quest counters ----

namespace {

// Daily and other quests share one node, and the prefix keeps them apart: a category named "spin"
// is stored as "daily_spin" for the daily group and as "spin" otherwise.
std::string QuestKey(QuestVocabulary::Group group, QuestVocabulary::Category category) {
    return (group == QuestVocabulary::Group::daily ? "daily_" : "") + QuestVocabulary::NameOf(category);
}

std::string QuestPath(std::string_view key) {
    return "/questprogress/" + std::string(key);
}

}  // namespace

int Game::GetQuestProgress(QuestVocabulary::Group group, QuestVocabulary::Category category) {
    return GetInt(QuestKey(group, category), &questprogress());
}

// Replaces the stored value instead of adding to it, so the caller passes the new total. The
// result is true in every case.
bool Game::SaveQuestProgress(QuestVocabulary::Group group, QuestVocabulary::Category category, int value) {
    const std::string key = QuestKey(group, category);
    SetInt(key, value, &questprogress(), QuestPath(key));
    return true;
}

int Game::GetQuestCategoryClaimed(QuestVocabulary::Group group, QuestVocabulary::Category category) {
    return GetInt(QuestKey(group, category) + "_tier", &questprogress());
}

// Claims are counted beside the progress under the same key plus "_tier". The first claim finds
// nothing, reads 0, then stores and returns 1.
int Game::SaveQuestClaim(QuestVocabulary::Group group, QuestVocabulary::Category category) {
    const std::string key = QuestKey(group, category) + "_tier";
    const int claimed = GetQuestCategoryClaimed(group, category) + 1;
    SetInt(key, claimed, &questprogress(), QuestPath(key));
    return claimed;
}

// Both entries must go back to 0: clearing the progress alone would leave the earlier claims
// counted against the next round. They are written as 0, not removed, so the reset also reaches
// the upload.
bool Game::ResetQuestProgress(QuestVocabulary::Group group, QuestVocabulary::Category category) {
    SaveQuestProgress(group, category, 0);
    const std::string tiers = QuestKey(group, category) + "_tier";
    SetInt(tiers, 0, &questprogress(), QuestPath(tiers));
    return true;
}

QuestVocabulary::DailyGroup Game::GetDailyQuestGroup() {
    // With no group saved, FromString receives an empty text.
    return QuestVocabulary::DailyGroup::FromString(GetString("dailyGroup", &questprogress()));
}

std::string Game::SetDailyQuestGroup(const QuestVocabulary::DailyGroup& newGroup) {
    const std::string text = newGroup.ToString();
    // The group is saved in its text form, which must stay readable by FromString in
    // GetDailyQuestGroup.
    SetString("dailyGroup", text, &questprogress(), QuestPath("dailyGroup"));
    return text;
}
