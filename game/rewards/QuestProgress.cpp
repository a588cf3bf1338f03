// Quest: progress of the quests. No quest is defined yet, so nothing advances.
#include "game/rewards/Quest.h"

bool Quest::OnEventAdd(Category, int) {
    return false;
}

std::optional<Quest::QuestStatusInfo> Quest::GetCurrentStatus(Group, Category) {
    return std::nullopt;
}
