// Quest: progress of the quests.
// FIXME: no quest is defined, so nothing advances.
#include "game/rewards/Quest.h"

bool Quest::OnEventAdd(Category, int) {
    return false;
}

bool Quest::OnEventAdd(std::string_view category, int quantity) {
    const Category named = GetCategoryFromString(category);
    return named != Category::none && OnEventAdd(named, quantity);
}

std::optional<Quest::QuestStatusInfo> Quest::GetCurrentStatus(Group, Category) {
    return std::nullopt;
}

std::vector<Quest::QuestStatusInfo> Quest::GetGroupStatusList(Group) {
    return {};
}
