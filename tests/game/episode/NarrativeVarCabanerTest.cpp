/*
 * Builds cast members from a name and a JSON object of traits, then checks how a record answers
 * trait lookups, tracks its partner and prints itself. Trait lookups draw on three sources: the
 * shared definition, the record's own story fields such as affinity, and the pronoun texts that
 * the fixture loads. The fixture therefore has to install the language before a test asks for a
 * pronoun.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "GameTest.h"
#include "game/core/localisation/Language.h"
#include "game/episode/NarrativeVarCabaner.h"

namespace {

class NarrativeVarCabanerTest : public GameTest {
protected:
    // A constructor cannot use ASSERT_TRUE, which returns from the function, so the setup reports
    // through EXPECT_TRUE. The CSV has to be saved before LoadCSV can read it.
    NarrativeVarCabanerTest() {
        Language* language = engine::GameObject::Create("CoreInstance")->AddComponent<Language>();
        App::_language = language;
        // Texts unlike their keys' last word, so the test sees which key was asked.
        EXPECT_TRUE(App::SaveText("pronouns", {"Data", "Languages"},
                                  "KEY,VALUE\npronouns.female.she,elle\npronouns.male.she,il\n"
                                  "pronouns.female.her_p,sa\npronouns.male.hers,le sien\n"));
        EXPECT_TRUE(language->LoadCSV("pronouns"));
    }

    // Only the definition is filled here; affinity and couple belong to the record, and the tests
    // set them afterwards.
    static NarrativeVarCabaner Member(const char* name, nlohmann::ordered_json traits) {
        auto definition = std::make_shared<CabanerDefinition>();
        definition->name = name;
        definition->traits = std::move(traits);
        return NarrativeVarCabaner(definition);
    }
};

TEST_F(NarrativeVarCabanerTest, TraitsComeFromTheDefinitionThenTheStoryState) {
    // The array under "list" is there because a trait that is not a plain value reads as absent.
    NarrativeVarCabaner anna = Member("anna", {{"female", true}, {"job", "chef"}, {"list", {1}}});
    NarrativeVarCabaner leo = Member("leo", {{"female", "yes"}, {"affinity", 9}});
    anna.affinity = -4;
    leo.affinity = 2;
    const struct {
        const NarrativeVarCabaner* member;
        const char* trait;
        std::optional<dialogue::Value> expected;
    } cases[] = {
        {&anna, "female", true},
        {&anna, "JOB", "chef"},
        {&anna, "list", std::nullopt},
        {&anna, "affinity", -4},
        {&leo, "Affinity", 9},  // the definition's own trait wins
        {&anna, "she", "elle"},
        {&anna, "She", "Elle"},
        {&anna, "HER_P", "Sa"},
        {&leo, "she", "il"},
        {&leo, "Hers", "Le sien"},  // a flag that is not one: not female
        {&anna, "her", "*pronouns.female.her"},
        {&anna, "name", "Anna"},
        {&anna, "height", std::nullopt},
    };
    // Lookups ignore case, but a capital first letter in the request capitalises a pronoun:
    // "HER_P" reads pronouns.female.her_p, gets "sa" and gives "Sa". Leo's "female" is the string
    // "yes", not a boolean, so "Hers" reads pronouns.male.hers. A key missing from the table comes
    // back with an asterisk in front.
    for (const auto& c : cases) EXPECT_EQ(c.member->GetTrait(c.trait), c.expected) << c.trait;
}

TEST_F(NarrativeVarCabanerTest, CouplesTellPartnersFromTheReservedWords) {
    const struct {
        const char* couple;
        bool coupled, withPlayer;
    } cases[] = {
        {"", false, false},     {"leo", true, false},   {"player", true, true}, {"PLAYER", true, true},
        {"NONE", false, false}, {"none", false, false}, {"OUT", false, false},  {"Out", false, false},
    };
    NarrativeVarCabaner anna = Member("anna", nlohmann::ordered_json::object());
    for (const auto& c : cases) {
        // Written straight to the field, so the reserved words are tested as stored, whatever
        // SetCouple does with its argument.
        anna.couple = c.couple;
        EXPECT_EQ(anna.IsCoupled(), c.coupled) << c.couple;
        EXPECT_EQ(anna.IsCoupledWithPlayer(), c.withPlayer) << c.couple;
    }
}

TEST_F(NarrativeVarCabanerTest, ACoupleChangeGivesThePreviousPartnerOnlyWhenItChanged) {
    NarrativeVarCabaner anna = Member("anna", nlohmann::ordered_json::object());
    // An empty result has two meanings, no earlier partner or no change, so a caller cannot tell
    // them apart from the result alone.
    EXPECT_EQ(anna.SetCouple("leo"), "") << "nobody before";
    EXPECT_EQ(anna.SetCouple("leo"), "") << "the same partner";
    EXPECT_EQ(anna.SetCouple("dan"), "leo");
    EXPECT_EQ(anna.SetCouple(""), "dan");
    EXPECT_EQ(anna.couple, "");
}

TEST_F(NarrativeVarCabanerTest, TheRecordPrintsAsJson) {
    NarrativeVarCabaner anna = Member("anna", {{"female", true}});
    anna.affinity = 3;
    // Both sides are parsed into nlohmann::json, which sorts object keys, so member order and
    // spacing do not count. An empty couple prints as null, not as an empty string.
    EXPECT_EQ(nlohmann::json::parse(anna.ToString()), nlohmann::json::parse(R"({"affinity":3,"couple":null,
                  "definition":{"name":"anna","age":0,"season":0,"traits":{"female":true}}})"));
    anna.couple = "player";
    EXPECT_EQ(nlohmann::json::parse(anna.ToString())["couple"], "player");
}

}  // namespace
