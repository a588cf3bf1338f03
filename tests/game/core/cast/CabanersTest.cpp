/*
 * Registers lists of cast members and reads them back by name, by group and as the name shown to
 * the player. AddAvatarList comes first in each test, as the lookups answer from what it stored.
 * Member names are matched without regard to case. The shown name of the player comes from the
 * save game instead of the registry.
 */
#include <gtest/gtest.h>

#include "support/CatalogueFixture.h"

namespace {

using Names = std::vector<std::string>;

// Without a value for female the trait is left out altogether, which is not the same as storing
// false, though both count as male.
CabanerDefinition Member(const std::string& name, std::optional<bool> female, int age = 20) {
    CabanerDefinition member;
    member.name = name;
    member.age = age;
    if (female) member.traits["Female"] = *female;
    return member;
}

// The cast registry on a hand-built core object (the save game for the player's name).
class CabanersTest : public gametest::CatalogueTest {};

TEST_F(CabanersTest, AcrossBooksTheFirstDefinitionWinsWithinOneListTheLast) {
    EXPECT_FALSE(Cast().AddAvatarList(std::nullopt, "none"));
    ASSERT_TRUE(Cast().AddAvatarList(std::vector{Member("Ava", true, 21), Member("leo", false)}, "a"));
    ASSERT_TRUE(Cast().AddAvatarList(
        std::vector{Member("ava", false, 40), Member("mia", true, 22), Member("MIA", true, 23)}, "b"));

    for (const char* asked : {"ava", "AVA", "Ava"}) {
        ASSERT_TRUE(Cast().GetByNameNoLog(asked)) << asked;
        EXPECT_EQ(Cast().GetByNameNoLog(asked)->age, 21) << asked;
        EXPECT_TRUE(Cast().GetByNameNoLog(asked)->traits.contains("female")) << "trait names lower-cased";
    }
    // Two members from the first list and three from the second would make 5; the second "ava" is
    // dropped because an earlier list has the name. Within one list both stay, and the lookup
    // finds the later, aged 23.
    EXPECT_EQ(Cast().definition.list.size(), 4u) << "both of the list's mia stay";
    EXPECT_EQ(Cast().GetByName("mia")->age, 23);
    EXPECT_EQ(Cast().GetGroupList("all"), (Names{"ava", "leo", "mia"}))
        << "registration order, each name once";
}

TEST_F(CabanersTest, GroupsAndTheNamesThatStandForNoMember) {
    Cast().AddAvatarList(std::vector{Member("zoe", true), Member("leo", false), Member("sam", std::nullopt),
                                     Member("anna", true)},
                         "");
    EXPECT_EQ(Cast().GetGroupList("GIRLS"), (Names{"zoe", "anna"}));
    EXPECT_EQ(Cast().GetGroupList("girl"), (Names{"zoe", "anna"}));
    EXPECT_EQ(Cast().GetGroupList("Boys"), (Names{"leo", "sam"})) << "no female trait counts as male";
    EXPECT_EQ(Cast().GetGroupList("Nobody"), (Names{"Nobody"})) << "passes through unchanged";
    EXPECT_TRUE(Cast().GetByName("sam")->isMale());

    struct Case {
        const char* name;
        const char* group;
        bool in;
    };
    // IsInGroup ignores case in the member's name but not in the group's, and knows just the
    // singular: "girls" and "Girl" fail here, although GetGroupList takes "GIRLS" and "girl"
    // alike.
    for (const Case& c : {Case{"zoe", "all", true}, Case{"ZOE", "girl", true}, Case{"zoe", "boy", false},
                          Case{"sam", "boy", true}, Case{"zoe", "girls", false}, Case{"zoe", "Girl", false},
                          Case{"kim", "all", false}, Case{"", "all", false}, Case{"zoe", "", false}}) {
        EXPECT_EQ(Cast().IsInGroup(c.name, c.group), c.in) << c.name << " in " << c.group;
    }
    for (const char* none : {"player", "PLAYER", "None", "zoe_unknown", ""}) {
        EXPECT_FALSE(Cast().GetByName(none)) << none;
    }
    EXPECT_TRUE(Cast().GetByNameNoLog("ANNA"));
}

TEST_F(CabanersTest, TheShownNameOfThePlayerAMemberAndAnyoneElse) {
    Cast().AddAvatarList(std::vector{Member("zoe", true), Member("", true)}, "");
    EXPECT_EQ(Cast().GetInGameName("PLAYER"), "Player");
    // The name is stored per book, so it is set for the current one; the spaces around it are gone
    // when it is shown.
    Save().PlayerNameSet(App::Book(), "  Robin ");
    EXPECT_EQ(Cast().GetInGameName("player"), "Robin");
    EXPECT_EQ(Cast().GetInGameName("ZOE"), "Zoe");
    EXPECT_EQ(Cast().GetInGameName("kim"), "?");
    EXPECT_EQ(Cast().GetInGameName(""), "?") << "a member registered without a name";
}

}  // namespace
