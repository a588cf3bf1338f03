#pragma once
// Config: the game's tunable settings, each addressed by a path of member names joined by
// "/" ("Lives/maxLives" is member "maxLives" of the object "Lives"). A lookup walks the
// remote document (the remote configuration's "config") and answers the node it reaches
// unless that is missing or JSON null; then it walks the built-in "Data/Config"; then the
// caller's default applies. A typed read takes only its own kind: a remote value of the
// wrong kind gives the caller's default, not the built-in value, and an integer read of a
// number written with a decimal point (2.0) gives 0.
//   Config::SafeGetInt("Lives/maxLives", 2)
// Both documents are process-wide; main thread only.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/save/GameItem.h"

class Config {
public:
    using Json = nlohmann::ordered_json;

    Config() = delete;

    // An empty text keeps the previous remote document; a text that does not parse, or
    // parses to null, installs an empty one (every lookup then reaches the built-in one).
    static void UpdateConfigRemote(std::string_view jsonRemote);
    static void CleanInstance();  // forgets both documents
    // Loads "Data/Config" unless loaded; a missing or empty resource is tried again next time.
    static void CheckConfigLocal();

    // The node at the path (a copy), or none.
    static std::optional<Json> GetJsonNode(std::string_view path);
    // The node reached from source through the parts, or none: source must be a non-empty
    // object and each part a member of the node reached so far.
    static const Json* GetJsonNodeValue(const Json& source, const std::vector<std::string>& parts);

    static std::string SafeGetString(std::string_view path, std::string_view defaultValue);
    static int SafeGetInt(std::string_view path, int defaultValue);
    static float SafeGetFloat(std::string_view path, float defaultValue);
    static bool SafeGetBool(std::string_view path, bool defaultValue);

    // The named settings (ConfigSettings.cpp), each with its path and code default.
    static int TicketsMaxAmount();              // "Lives/maxLives", 2; 0 or less also gives 2
    static int TicketsMinutesToRecover();       // "Lives/minutesToRecover", 120; 0 or less also gives 120
    static int RestartEpisodeCost();            // "Misc/restartEpisodeCost", 1 ticket
    static int RestartVolumeCost();             // "Misc/restartVolumeCost", 1 ticket
    static int GetDailyQuestRefreshHours();     // "Game/dailyRefreshHours", 24
    static int GetRemainderNotificationMins();  // "Game/remainderNotificationMins", 1440
    // A premium story option's gems by the head of its price marks: "A" 25, "B" 20,
    // "C" 15, "E" 5 ("Narrative/gemsPremiumChoice" + mark); anything else, or none, 10.
    static int PremiumOptionPrice(const std::deque<std::string>& optionPrice);
    static bool AdsEnabled();               // "Ads/enabled", true
    static int MinutesBetweenInboxFetch();  // "Misc/minutesBetweenInboxFetch", 60
    static int ShareAppLevelAppear();       // "Misc/shareapplevelappear", 23
    static std::string GetShareAppLink();   // "Misc/shareAppLink", the settings' share link
    // "Misc/shareAppRewardJSON": a text holding a JSON list of items, single quotes allowed;
    // unreadable or empty, one item of 75 gems.
    static std::vector<GameItem> GetShareAppReward();
    static int GetGameUpdateGems();                            // "Misc/gameUpdateRewardGems", 1
    static std::vector<GameItem> GetGameUpdateGemsAsReward();  // one gems item of that many
    // The book a new player starts with, chosen once and kept in "TAVO2_Default_Book":
    // "Misc/defaultBook" when first asked on the launch scene by a new player and the
    // catalogue has that book, else "marivane_1".
    static std::string DefaultBook();
    static constexpr std::string_view kFallbackBook = "marivane_1";
    // The stored default book gave way to another (it left the catalogue).
    static void ReplaceDefaultBook(std::string_view key);
    static int RateUsFirstTime();           // "Misc/rateUsFirstTime", 2
    static int RateUsNextTimesIncrement();  // "Misc/rateUsNextTimesIncrement", 6

private:
    static const Json* Find(std::string_view path);
};
