#pragma once
// The quest vocabulary: the groups, the categories (whose exact names go into the save
// keys and the story's "quest" command) and the daily set in force with its stored text
// form. The save game keys its quest counters by it; Quest takes it over whole, so it is
// spelled Quest::Category and Quest::NameOf everywhere above the core.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct QuestVocabulary {
    enum class Group : int {
        global = 0,
        daily = 1,
    };

    enum class Category : int {
        none = 0,
        catchemall = 9,
        levels = 10,
        points = 11,
        stars = 12,
        collectRed = 20,
        collectGreen = 21,
        collectYellow = 22,
        collectPink = 23,
        collectBlue = 24,
        bikini = 30,
        partywear = 31,
        shoes = 32,
        hairstyles = 33,
        daywear = 34,
        episodes = 40,
        welcome = 50,
        turnhead = 51,
        changeclothes = 52,
        recoupling = 53,
        hottub = 54,
        kissormiss = 55,
        snorkel = 56,
        solosong = 57,
        sausagechallenge = 58,
        talentshow = 59,
        cheatwithcorwen = 60,
        plungechallenge = 61,
        bouquet = 62,
        winsunreach = 63,
        s5_mirel_spill_tea = 101,
        s5_kiss_brannoc = 102,
        s5_number_one_girl = 103,
        s5_quest_4 = 104,  // s5_quest_4 to s5_quest_25 follow one number each
        s5_quest_25 = 125,
    };

    // The daily quest set in force. Stored as key + ";" + unlockTS.
    struct DailyGroup {
        std::optional<std::string> key;  // "daily0" or "daily1"; none when never chosen
        std::int64_t unlockTS = 0;       // when the next set may open; 0 while this one runs

        // Two or more ";" parts: key and unlockTS (0 when unreadable); otherwise none and 0.
        static DailyGroup FromString(std::string_view text);
        std::string ToString() const;
        // No set chosen yet, or the next one may open: unlockTS is set and now lies after it.
        bool needRefresh() const;
        void Set(std::optional<std::string> newKey, std::int64_t newUnlockTS);
    };

    // The category's exact name; "" for a number that names none.
    static std::string NameOf(Category category);
    static std::string NameOf(Group group);  // "global" or "daily"
    // The category of that exact (case-sensitive) name; none when there is none.
    static Category GetCategoryFromString(std::string_view name);
};
