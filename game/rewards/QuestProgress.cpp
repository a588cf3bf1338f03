// Quest: progress reports.
#include "game/rewards/Quest.h"

// FIXME: a report counts only for a quest the quest table defines, and that table does not
// exist yet, so every report is ignored for now, as one for an undefined quest is.
bool Quest::OnEventAdd(Category, int) {
    return true;
}

bool Quest::OnEventAdd(std::string_view category, int quantity) {
    const Category named = GetCategoryFromString(category);
    if (named == Category::none && category != NameOf(Category::none)) return false;
    return OnEventAdd(named, quantity);
}
