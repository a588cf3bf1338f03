/*
 * Drives an episode's in-memory story variables on a launched game, and checks both what they hold
 * and what reaches the persistent store. A test loads the variables for an episode with Storage(),
 * changes them, and calls SaveLevelVars() to file them under that episode. Record() then shows the
 * stored values, and a further Storage() call for a later episode shows how the cast's state is
 * rebuilt from them. Where the file itself matters, the game is relaunched before the record is
 * read again.
 */
#include <gtest/gtest.h>

#include <variant>

#include "EpisodeFixture.h"
#include "game/core/cast/Cabaners.h"
#include "game/episode/NarrativeVars.h"
#include "game/episode/NarrativeVarsRAM.h"

namespace {

// An episode's storage of its own, on a launched game with the sample book's cast
// (anna, leo and zoe among them).
class NarrativeVarsRAMTest : public gametest::EpisodeTest {
protected:
    // Reuses one component for the whole test, so a reference from an earlier call refers to the
    // same storage and shows the newly loaded episode afterwards. Changes that a later episode
    // should see have to be saved with SaveLevelVars() before the next call.
    NarrativeVarsRAM& Storage(int episode) {
        if (!object) object = engine::GameObject::Create("Vars");
        NarrativeVarsRAM* vars = object->GetComponent<NarrativeVarsRAM>();
        if (!vars) vars = object->AddComponent<NarrativeVarsRAM>();
        vars->LoadStoredVars(Params::SetupFromBookEpisode(1, episode), true);
        return *vars;
    }
    NarrativeVars& Store() { return *App::GetNarrativeVars(); }
    // Points into the store's own map, so copy the result to compare across later loads. Null
    // means that either the book or the episode has no record yet.
    const std::map<std::string, NarrativeVarValue>* Record(int book, int episode) {
        const NarrativeVars_Season* season = Store().GetSeasonVar(book);
        if (!season) return nullptr;
        const auto it = season->episodes.find(NarrativeVarKeys::Episode(episode));
        return it == season->episodes.end() ? nullptr : &it->second.var;
    }
    // The member must have a cast state: GetCabaner gives null for names such as "player" or
    // "ghost", and this dereferences the result.
    std::string Couple(NarrativeVarsRAM& vars, const char* member) { return vars.GetCabaner(member)->couple; }

    engine::GameObject* object = nullptr;
};

TEST_F(NarrativeVarsRAMTest, TheCastRegistryRefusesTheNamesThatAreNoMember) {
    Cabaners& cast = *App::GetCabaners();
    // Loading the book's info registers its cast, so the lookups below fail because of the name
    // and not because the registry is empty.
    ASSERT_TRUE(App::Library()->GetBookInfo("marivane_1", true));
    for (const char* name : {"", "player", "PLAYER", "None", "anna_unknown", "ghost"})
        EXPECT_FALSE(cast.GetByName(name)) << name;
    ASSERT_TRUE(cast.GetByName("Anna"));
    EXPECT_EQ(cast.GetByName("Anna")->name, "anna");
}

TEST_F(NarrativeVarsRAMTest, NamesAreCaseInsensitiveAndMissingOnesAreReportedPerRead) {
    NarrativeVarsRAM& vars = Storage(3);
    vars.SetValue("$S01003_Flag", true);
    EXPECT_EQ(vars.GetValue("$s01003_flag"), dialogue::Value(true));

    // Starts at 7 so that a failed read which still wrote to the output would show.
    dialogue::Value out = 7;
    EXPECT_FALSE(vars.TryGetValue("$never", out));  // the runner's read of a declared name
    EXPECT_EQ(out, dialogue::Value(7));
    EXPECT_EQ(vars.GetValue("$Never"), dialogue::Value(false));
    EXPECT_EQ(vars.GetValue("$never"), dialogue::Value(false));
    // Two warnings for three reads: the failed TryGetValue reports nothing, while both GetValue
    // calls do, although they name the same variable in different case.
    engine.StepFrames(2);
    const auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "narrativeWarning"), 2);
}

TEST_F(NarrativeVarsRAMTest, EveryEpisodeSeesTheBuiltInVariables) {
    Save().PlayerNameSet("marivane_1", "Maya");
    NarrativeVarsRAM& vars = Storage(1);
    // The player's name here is a single word, so it serves as both the first and the last name.
    const std::pair<const char*, dialogue::Value> expected[] = {
        {"$season", 1},          {"$book", 1},      {"$volume", 1},         {"$episode", 1},
        {"$playername", "Maya"}, {"$hashtag", "#"}, {"$firstname", "Maya"}, {"$lastname", "Maya"},
        {"$mx", "Ms."},
    };
    for (const auto& [name, value] : expected) EXPECT_EQ(vars.GetValueNoLog(name), value) << name;
    EXPECT_EQ(vars.GetEpisodeCode(), "$s01001");
}

TEST_F(NarrativeVarsRAMTest, OnlyTheBooksOwnAndItsGlobalVariablesOutliveAnEpisode) {
    NarrativeVarsRAM& vars = Storage(3);
    // Numbers are stored whole, with halves going to the even neighbour: 2.5 becomes 2 and 3.5
    // becomes 4. Cutting off the fraction would fail the second, rounding halves up the first.
    vars.SetValue("$s01003_x", 2.5f);
    vars.SetValue("$S01999_y", 3.5f);
    vars.SetValue("$global_z", true);
    vars.SetValue("$s01003_text", "leo");
    vars.SetValue("$s01003_off", false);
    vars.SetValue("$s01003_nothing", dialogue::Value());
    // In turn: another book's code, no code at all, a letter among the code's digits, and a code
    // cut short.
    for (const char* dropped : {"$s02001_w", "foo", "$sx1003_v", "$s1"}) vars.SetValue(dropped, 1);
    vars.SaveLevelVars();

    const std::map<std::string, NarrativeVarValue> expected = {
        {"$s01003_x", std::int64_t{2}}, {"$s01999_y", std::int64_t{4}}, {"$global_z", true},
        {"$s01003_text", "leo"},        {"$s01003_off", false},         {"$s01003_nothing", nullptr},
    };
    // The $s01999 and $global variables are filed under episode 3 as well: the episode being
    // played decides the record, not the number in the name.
    ASSERT_TRUE(Record(1, 3));
    EXPECT_EQ(*Record(1, 3), expected);  // the built-in $season, $playername... are dropped too

    Relaunch();  // the file holds it
    SetUp();
    ASSERT_TRUE(Record(1, 3));
    EXPECT_EQ(*Record(1, 3), expected);
}

TEST_F(NarrativeVarsRAMTest, AffinityAddsUpInTheEpisodeAndLaterEpisodesAddTheStoredTotalOnce) {
    NarrativeVarsRAM& third = Storage(3);
    // Trait and member names ignore case, so both calls add to one lower-case variable: 1 + 2 = 3.
    // The "looks" trait gets its variable too, but leaves leo's affinity at 0.
    third.AddTrait("affinity", "Anna", 1);
    third.AddTrait("Affinity", "anna", 2);
    third.AddTrait("looks", "leo", -4);
    EXPECT_EQ(third.GetValueNoLog("$s01003_anna_affinity_trait"), dialogue::Value(3));
    EXPECT_EQ(third.GetValueNoLog("$s01003_leo_looks_trait"), dialogue::Value(-4));
    EXPECT_EQ(third.GetCabaner("anna")->affinity, 3);
    EXPECT_EQ(third.GetCabaner("leo")->affinity, 0);
    third.SaveLevelVars();

    NarrativeVarsRAM& fourth = Storage(4);
    EXPECT_EQ(fourth.GetCabaner("anna")->affinity, 3);
    // The cast's affinity runs across episodes, 3 - 5 = -2, while the variable holds just what
    // episode 4 added, -5. Storing the running total instead would count episode 3 twice on the
    // next load.
    fourth.AddTrait("affinity", "anna", -5);
    EXPECT_EQ(fourth.GetCabaner("anna")->affinity, -2);  // no lower limit
    EXPECT_EQ(fourth.GetValueNoLog("$s01004_anna_affinity_trait"), dialogue::Value(-5));
    fourth.SaveLevelVars();

    EXPECT_EQ(Storage(5).GetCabaner("anna")->affinity, -2);
    EXPECT_EQ(Storage(3).GetCabaner("anna")->affinity, 0);  // only earlier episodes count
}

TEST_F(NarrativeVarsRAMTest, ACoupleLeavesBothFormerPartnersUncoupled) {
    NarrativeVarsRAM& vars = Storage(3);
    // The steps build on one another. When zoe takes anna, anna's former partner leo is unset and
    // the new pair points both ways. "player", "NONE" and "OUT" are kept as given on the one
    // member, and a former partner is still unset, as leo is when anna goes to "NONE".
    const struct {
        const char* member;
        const char* partner;
        std::map<std::string, std::string> couples;  // afterwards, "" = unset
    } steps[] = {
        {"anna", "leo", {{"anna", "leo"}, {"leo", "anna"}, {"zoe", ""}}},
        {"zoe", "anna", {{"anna", "zoe"}, {"leo", ""}, {"zoe", "anna"}}},
        {"zoe", "player", {{"anna", ""}, {"leo", ""}, {"zoe", "player"}}},
        {"leo", "anna", {{"anna", "leo"}, {"leo", "anna"}, {"zoe", "player"}}},
        {"anna", "NONE", {{"anna", "NONE"}, {"leo", ""}, {"zoe", "player"}}},
        {"leo", "OUT", {{"anna", "NONE"}, {"leo", "OUT"}, {"zoe", "player"}}},
    };
    for (const auto& step : steps) {
        vars.SetStringTrait("couple", step.member, step.partner);
        for (const auto& [member, couple] : step.couples)
            EXPECT_EQ(Couple(vars, member.c_str()), couple) << step.member << " with " << step.partner;
    }
    EXPECT_TRUE(vars.GetCabaner("zoe")->IsCoupledWithPlayer());
    EXPECT_EQ(vars.GetValueNoLog("$s01003_leo_couple_trait").AsText(), "OUT");
    vars.SaveLevelVars();

    NarrativeVarsRAM& later = Storage(4);  // the couples replay in episode order
    EXPECT_EQ(Couple(later, "anna"), "NONE");
    EXPECT_EQ(Couple(later, "leo"), "OUT");
    EXPECT_EQ(Couple(later, "zoe"), "player");
}

TEST_F(NarrativeVarsRAMTest, NamesWithoutACastStateStillGetTheirTraitVariable) {
    NarrativeVarsRAM& vars = Storage(3);
    for (const char* name : {"player", "NONE", "OUT", "ghost", ""})
        EXPECT_FALSE(vars.GetCabaner(name)) << name;
    vars.SetValue("$partner", "Leo");
    ASSERT_TRUE(vars.GetCabaner("$partner"));  // a variable naming the member
    EXPECT_EQ(vars.GetCabaner("$partner")->definition->name, "leo");

    // The underscore in the name makes "$s01003_a_b_affinity_trait" split into five parts, where a
    // member's variable has four. The variable is still written.
    vars.AddTrait("affinity", "a_b", 2);
    EXPECT_EQ(vars.GetValueNoLog("$s01003_a_b_affinity_trait"), dialogue::Value(2));
    vars.SetStringTrait("couple", "a_b", "anna");
    EXPECT_EQ(Couple(vars, "anna"), "");  // the name splits into five parts: no cast change
    vars.ParseTraitChange("$s01003_anna_affinity_trait", "lots");  // not a number: ignored
    vars.ParseTraitChange("$s01003_anna_affinity", 4);             // not a trait name
    EXPECT_EQ(vars.GetCabaner("anna")->affinity, 0);
    // Text that holds a number counts like the number, and case is ignored in each part of the
    // name, so the affinity goes from 0 to 4.
    vars.ParseTraitChange("$s01003_ANNA_affinity_TRAIT", "4");
    EXPECT_EQ(vars.GetCabaner("anna")->affinity, 4);
}

TEST_F(NarrativeVarsRAMTest, StartingAnEpisodeOrLookingFromHomeClearsNoStoredRecord) {
    NarrativeVarsRAM& first = Storage(2);
    first.SetValue("$s01002_met", "leo");
    first.AddTrait("affinity", "leo", 4);
    first.SaveLevelVars();
    // A copy, because Record() points into the store that the loads below could change.
    const auto stored = *Record(1, 2);

    Storage(2);  // the episode played again...
    engine::GameObject* home = engine::GameObject::Create("Home");
    NarrativeVarsRAM* fromHome = NarrativeVarsRAM::NewFromStoredVars(*home, "marivane_1", 2);
    EXPECT_EQ(fromHome, home->GetComponent<NarrativeVarsRAM>());
    EXPECT_EQ(fromHome->GetCabaner("leo")->affinity, 0);  // episode 2 itself is not read
    EXPECT_EQ(*Record(1, 2), stored);
    // Loading for episode 3 takes in episode 2's record, so leo's 4 now counts. The same component
    // is reloaded, which is why fromHome finds episode 2's variable on the next line.
    EXPECT_EQ(NarrativeVarsRAM::NewFromStoredVars(*home, "marivane_1", 3)->GetCabaner("leo")->affinity, 4);
    EXPECT_EQ(fromHome->GetValueNoLog("$s01002_met"), dialogue::Value("leo"));

    // Saving now would write out an emptied record if one of the loads above had cleared it, and
    // the relaunch would then bring that loss to light.
    Store().Save();  // ...and left before its end: nothing was lost
    Relaunch();
    SetUp();
    ASSERT_TRUE(Record(1, 2));
    EXPECT_EQ(*Record(1, 2), stored);
}

}  // namespace
