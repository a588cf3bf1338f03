// Quest progress reports named by text take only the exact names of categories.
#include <gtest/gtest.h>

#include "game/rewards/Quest.h"

namespace {

TEST(QuestProgressTest, ACategoryNamedByTextMustBeAnExactName) {
    Quest quest;
    const std::pair<const char*, bool> cases[] = {
        {"episodes", true},  {"none", true}, {"s5_quest_7", true},
        {"Episodes", false}, {"", false},    {"nothing", false},
    };
    for (const auto& [name, known] : cases) EXPECT_EQ(quest.OnEventAdd(name, 1), known) << name;
}

}  // namespace
