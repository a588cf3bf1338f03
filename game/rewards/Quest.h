#pragma once
// Quest: quest progress by category. Start-up adds it to the core object; nothing runs
// when it is added. Its vocabulary is here already, since the save game keys its quest
// counters by it: the groups, the categories (whose exact names go into the save keys and
// the story's "quest" command) and the daily set in force with its stored text form.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class Quest : public engine::Component {
public:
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
    };

    // The current quest of a group and category with the saved progress.
    struct QuestStatusInfo {
        int value = 0;  // progress so far
    };

    // Adds progress to the global quest of the category; false when nothing changed. The
    // quest definitions come with the quest screen: until then there is no quest to advance.
    static bool OnEventAdd(Category category, int quantity);
    // The same for a category named by its exact name; false for a text that names none.
    static bool OnEventAdd(std::string_view category, int quantity);
    // None while no quest of that group and category is defined.
    static std::optional<QuestStatusInfo> GetCurrentStatus(Group group, Category category);
    static void CheckEpisodesQuest() { OnEventAdd(Category::episodes, 1); }

    // The category's exact name; "" for a number that names none.
    static std::string NameOf(Category category);
    static std::string NameOf(Group group);  // "global" or "daily"
    // The category of that exact (case-sensitive) name; none when there is none.
    static Category GetCategoryFromString(std::string_view name);
};
