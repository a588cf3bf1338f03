/*
 * Picks a quest's picture from its status, trying the name built for that quest first and the
 * default only when nothing loads.
 */
#include "game/rewards/QuestIcon.h"

#include "game/core/content/ResourcesEx.h"

std::shared_ptr<engine::ui::Picture> QuestIcon(const Quest::QuestStatusInfo& status) {
    std::string name = status.icon.empty() ? status.strCategory : status.icon;
    if (status.category == Quest::Category::episodes) name += std::to_string(status.label);
    if (auto picture = ResourcesEx::LoadPicture("icons/quests/" + name)) return picture;
    return ResourcesEx::LoadPicture("icons/quests/default");
}
