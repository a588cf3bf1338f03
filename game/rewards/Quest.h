#pragma once
// Quest: quest progress by category. Start-up adds it to the core object; nothing runs
// when it is added. Its vocabulary (groups, categories, the daily set) comes from the
// core, where the save game keys its quest counters by it.
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/vocabulary/QuestVocabulary.h"

class Quest : public engine::Component, public QuestVocabulary {
public:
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
    // The current quests of a group, rolling the daily set over when it is due; empty while
    // no quest is defined.
    static std::vector<QuestStatusInfo> GetGroupStatusList(Group group);
    static void CheckEpisodesQuest() { OnEventAdd(Category::episodes, 1); }
};
