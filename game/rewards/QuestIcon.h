#pragma once
// The picture of a quest, as the toast and the quest rows show it: "icons/quests/" + the
// status's icon (the category name when it has none), with the label number appended for
// the episodes quest ("icons/quests/episodes0"), through ResourcesEx; "icons/quests/default"
// when that is missing; none when neither exists.
#include <memory>

#include "game/rewards/Quest.h"

namespace engine::ui {
struct Picture;
}

std::shared_ptr<engine::ui::Picture> QuestIcon(const Quest::QuestStatusInfo& status);
