#include <gtest/gtest.h>

#include "EpisodeFixture.h"
#include "game/episode/NarrativeVars.h"
#include "game/episode/NarrativeVarsRAM.h"

namespace {

// The cards the story variables of earlier episodes hold, as the home screen loads them,
// on a launched game with the sample book.
class NarrativeVarsRAMCardsTest : public gametest::EpisodeTest {
protected:
    void Store(int episode, const std::string& name, NarrativeVarValue value) {
        App::GetNarrativeVars()->SetEpisodeVar(1, episode, name, std::move(value));
    }
    NarrativeVarsRAM& FromHome(int episode) {
        if (!home) home = engine::GameObject::Create("Home");
        return *NarrativeVarsRAM::NewFromStoredVars(*home, "marivane_1", episode);
    }
    engine::GameObject* home = nullptr;
};

TEST_F(NarrativeVarsRAMCardsTest, CardVariablesOfEarlierEpisodesBecomeCardsUnderTheirMember) {
    Store(1, "$s01001_anna_card", " Anna ; Single ; Lifeguard ");
    Store(1, "$S01001_LEO_CARD", "leo;Taken");
    Store(1, "$s01001_a_b_card", "a_b;x");           // a key holding "_" yields no card
    Store(1, "$s01001_maya_card", std::int64_t{3});  // not a text
    Store(1, "$s01001_sam_cards", "sam;x");
    Store(2, "$s01002_anna_card", "anna;Coupled");  // a later episode replaces the card
    Store(3, "$s01003_zoe_card", "zoe;Host");       // the episode itself is not read

    NarrativeVarsRAM& vars = FromHome(3);
    std::vector<std::string> keys;
    for (const auto& [key, card] : vars.cards) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"anna", "leo"}));
    EXPECT_EQ(vars.cards.at("anna").GetPack(), "anna;Coupled");
    EXPECT_EQ(vars.cards.at("leo").lines, (std::vector<std::string>{"Taken"}));

    EXPECT_EQ(FromHome(2).cards.at("anna").GetPack(), "anna;Single;Lifeguard");
    EXPECT_TRUE(FromHome(1).cards.empty()) << "loading again starts from no card";
}

TEST_F(NarrativeVarsRAMCardsTest, ACardAddedToTheListReplacesTheOneOfItsKey) {
    NarrativeVarsRAM& vars = FromHome(1);
    vars.AddBookCharacterCardToList("anna", "anna;One");
    vars.AddBookCharacterCardToList("anna", "anna;Two;Three");
    ASSERT_EQ(vars.cards.size(), 1u);
    EXPECT_EQ(vars.cards.at("anna").GetLine(1), "Three");
    vars.ParseCardChange("$s01001_leo_card", dialogue::Value(true));
    EXPECT_FALSE(vars.cards.contains("leo"));
}

}  // namespace
