/*
 * Checks how a book's wardrobe configuration answers which items each section offers. Most tests
 * parse one small JSON text, take a skin tone from the resulting config and ask it for a section,
 * with or without the extras that depend on the episode. That episode comes from a fake installed
 * in the PlayingEpisode port while it runs this book, otherwise from the save, so tests steer
 * both. The last tests read the built-in sample book and check that an unset skin part differs
 * from an empty one.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/avatars/AvatarConfig.h"
#include "game/avatars/ports/PlayingEpisode.h"
#include "game/core/config/ABTests.h"
#include "game/core/content/NarrativeCanvasParams.h"
#include "game/core/ports/Port.h"
#include "support/CatalogueFixture.h"

namespace {

using Options = std::optional<std::vector<std::string>>;
using S = ClosetSection;

// A small configuration whose shoes carry every kind of episode extra.
constexpr const char* kFixture = R"({
    "initialSetup": {"skin": "dark", "Hair": "3", "13": "2", "swimwear": "4"},
    "skins": [{"skin": "light", "hair": ["1"]}, {"skin": "dark", "hair": ["1", "2"], "tint": ["red"]}],
    "props": {"shoes": ["1", "2"], "partywear": ["1"]},
    "propsEpisodeUnlock": {"shoes": ["A/3", "B/2/3", "X", "D/abc"], "necklace": ["N/1"]}
})";

// The episode player's identity while a test pretends that one runs.
class FakePlayingEpisode : public PlayingEpisode {
public:
    // Null stands for "no episode is running". Otherwise the pointer leads to the member itself,
    // so a test can change params between two calls and the next call sees it.
    const NarrativeCanvasParams* Current() override { return playing ? &params : nullptr; }
    bool playing = false;
    NarrativeCanvasParams params;
};

class AvatarConfigTest : public gametest::CatalogueTest {
protected:
    // The port's holder is read in the initialiser list, before the body installs the fake;
    // reading it later would store the fake as its own predecessor.
    AvatarConfigTest() : previous(Port<PlayingEpisode>::Get()) {
        LoadTwoBooks();
        App::SetBook("marivane_1");
        Port<PlayingEpisode>::Install(fake);
    }
    // The body runs before the members are destroyed, so the port lets go of fake while it is
    // still alive.
    ~AvatarConfigTest() override { Port<PlayingEpisode>::Install(previous); }

    // Parses afresh on each call, so no test sees lists changed by another; ordered_json keeps the
    // keys in the order of the text.
    static AvatarConfig Fixture() { return AvatarConfig::FromJson(nlohmann::ordered_json::parse(kFixture)); }

    PlayingEpisode& previous;
    FakePlayingEpisode fake;
};

// An extra reads item/first episode/last episode. In its first episode it leads the list, later it
// follows the base items: in episode 3, A/3 has just opened and goes to the front, while B/2/3
// opened in 2 and goes behind "2".
TEST_F(AvatarConfigTest, EpisodeExtrasOpenAndCloseWithTheEpisode) {
    AvatarConfig config = Fixture();
    SkinConfig* tone = config.GetSkin("light");
    ASSERT_NE(tone, nullptr);
    const struct {
        int episode;
        std::vector<std::string> shoes;
    } cases[] = {
        {1, {"1", "2", "D"}},
        {2, {"B", "1", "2", "D"}},
        {3, {"A", "1", "2", "B", "D"}},
        {4, {"1", "2", "A", "D"}},  // B has ended, D starts at 0, X is never used
    };
    for (const auto& c : cases) {
        Save().PlayingEpisodeSet("marivane_1", c.episode);
        EXPECT_EQ(tone->GetWithExtras(S::shoes, "marivane_1"), Options(c.shoes)) << c.episode;
        // Asked twice because the extras must go into a copy; if they were added to the stored
        // list, the second answer would hold them twice.
        EXPECT_EQ(tone->GetWithExtras(S::shoes, "marivane_1"), Options(c.shoes))
            << "second call " << c.episode;
    }
    EXPECT_EQ(tone->Get(S::shoes), Options({"1", "2"}));                      // the file's own list stays
    EXPECT_EQ(tone->GetWithExtras(S::necklace, "marivane_1"), std::nullopt);  // extras need a base list
    // Hair has no entry under propsEpisodeUnlock, so the base list comes back as it is.
    EXPECT_EQ(tone->GetWithExtras(S::hair, "marivane_1"), Options({"1"}));
}

TEST_F(AvatarConfigTest, TheRunningEpisodeOfThisBookBeatsTheSavedOne) {
    AvatarConfig config = Fixture();
    SkinConfig* tone = config.GetSkin("light");
    Save().PlayingEpisodeSet("marivane_1", 4);
    fake.playing = true;
    // Upper case on purpose: the running book must match "marivane_1" whatever the case of its
    // key.
    fake.params.bookKey = "MARIVANE_1";
    fake.params.episodeID = 3;
    EXPECT_EQ(tone->GetWithExtras(S::shoes, "marivane_1"), Options({"A", "1", "2", "B", "D"}));
    fake.params.bookKey = "marivane_2";  // another book plays: the saved episode holds
    EXPECT_EQ(tone->GetWithExtras(S::shoes, "marivane_1"), Options({"1", "2", "A", "D"}));
}

TEST_F(AvatarConfigTest, TheUnlockAllTestOpensEveryExtraOfItsBookOnly) {
    ABTests::LoadTestS5UnlockAllCloset(R"({"enabled": true})");
    ASSERT_TRUE(ABTests::AB_S5UnlockAllCloset());
    AvatarConfig config = Fixture();
    SkinConfig* tone = config.GetSkin("light");
    // With the switch on, the numbers no longer matter and the extras follow the base items in
    // file order, but X, which has no number, still stays out.
    EXPECT_EQ(tone->GetWithExtras(S::shoes, "sunreach_5"), Options({"1", "2", "A", "B", "D"}));
    EXPECT_EQ(tone->GetWithExtras(S::shoes, "marivane_1"), Options({"1", "2", "D"}));  // episode 1
}

TEST_F(AvatarConfigTest, TonesAndSectionListsComeFromTheirOwnPlaces) {
    AvatarConfig config = Fixture();
    // Tone names match by exact case, and any name without a match, the empty one included, gets
    // the first tone of the file.
    const struct {
        const char* asked;
        const char* tone;
    } tones[] = {{"dark", "dark"}, {"light", "light"}, {"Dark", "light"}, {"", "light"}, {"none", "light"}};
    for (const auto& c : tones) {
        SkinConfig* tone = config.GetSkin(c.asked);
        ASSERT_NE(tone, nullptr) << c.asked;
        EXPECT_EQ(tone->skin, c.tone) << c.asked;
        EXPECT_EQ(tone->fullConfig, &config) << c.asked;
    }
    SkinConfig* dark = config.GetSkin("dark");
    // Tint comes from the tone's own entry, partywear from the props shared by the tones. An
    // absent face list is empty, while an absent props list is nullopt, even for necklace, which
    // does have an extra.
    EXPECT_EQ(dark->Get(S::tint), Options({"red"}));
    EXPECT_EQ(dark->Get(S::eyes), Options(std::vector<std::string>{}));  // a face list absent from the file
    EXPECT_EQ(dark->Get(S::partywear), Options({"1"}));
    EXPECT_EQ(dark->Get(S::skin), std::nullopt);
    EXPECT_EQ(dark->Get(S::necklace), std::nullopt);

    AvatarConfig copy = config;  // a copy's entries point back at the copy once handed out
    EXPECT_EQ(copy.GetSkin("dark")->fullConfig, &copy);

    // Without a usable tone there is no first entry to fall back on, so the result is null for a
    // null document, a wrong type and an empty array alike.
    EXPECT_EQ(AvatarConfig::FromJson(nullptr).GetSkin("light"), nullptr);
    EXPECT_EQ(AvatarConfig::FromJson({{"skins", "oops"}}).GetSkin("light"), nullptr);
    EXPECT_EQ(AvatarConfig::FromJson({{"skins", nlohmann::ordered_json::array()}}).GetSkin("light"), nullptr);
}

TEST_F(AvatarConfigTest, ANewPlayerGetsTheInitialLookOnce) {
    AvatarConfig config = Fixture();
    SkinConfig* tone = ApplyInitialLook(config, Save());
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->skin, "dark");
    EXPECT_EQ(Save().GetCloset(S::shoes), "2");  // a section by its number
    EXPECT_EQ(Save().GetCloset(S::hair), "1");   // "Hair" names no section
    EXPECT_EQ(Save().GetCloset(S::swimwear), "4");

    // A value that differs from the initial "4" shows whether the second call writes.
    Save().SetCloset(S::swimwear, "2");
    ApplyInitialLook(config, Save());  // the book has an avatar now: nothing is written
    EXPECT_EQ(Save().GetCloset(S::swimwear), "2");
}

class SampleBookAvatarTest : public gametest::CatalogueTest {
protected:
    // Loads the built-in resources, so these expectations depend on the sample book's data and
    // change with it.
    SampleBookAvatarTest() : CatalogueTest(Resources::BuiltIn) {}
};

TEST_F(SampleBookAvatarTest, TheSampleBookOpensPartywearThreeFromEpisodeTwo) {
    ASSERT_TRUE(Library().Init());
    App::SetBook("marivane_1");
    const auto info = Library().GetBookInfo("marivane_1");
    ASSERT_TRUE(info);
    AvatarConfig config = AvatarConfig::FromBook(*info);
    ASSERT_EQ(config.skins.size(), 3u);
    SkinConfig* tone = ApplyInitialLook(config, Save());
    ASSERT_NE(tone, nullptr);
    EXPECT_EQ(tone->skin, "light");
    EXPECT_EQ(Save().GetCloset(S::tint), "brunette");
    EXPECT_EQ(Save().GetCloset(S::lipstick), "_");

    // Item 3 is missing in episode 1, leads the list in episode 2 where it opens, and has moved
    // behind the base items by episode 5.
    EXPECT_EQ(tone->GetWithExtras(S::partywear, "marivane_1"), Options({"1", "2"}));
    Save().PlayingEpisodeSet("marivane_1", 2);
    EXPECT_EQ(tone->GetWithExtras(S::partywear, "marivane_1"), Options({"3", "1", "2"}));
    Save().PlayingEpisodeSet("marivane_1", 5);
    EXPECT_EQ(tone->GetWithExtras(S::partywear, "marivane_1"), Options({"1", "2", "3"}));
    EXPECT_EQ(config.propsHiddenParts["swimwear.4"], std::vector<std::string>{"necklace"});
    EXPECT_EQ(ParseSkinPartID(config.propsHiddenParts["swimwear.4"].front()), SkinPartID::necklace);
    EXPECT_EQ(tone->Get(S::anklet), std::nullopt);
}

// A part that was never set gives nullopt, and one set to "" gives the empty name; callers can
// tell "not decided" from "wears nothing".
TEST(SkinPartsTest, PartsHoldTheirSkinNames) {
    SkinParts parts;
    EXPECT_EQ(parts.Get(SkinPartID::dress), std::nullopt);
    parts.Set(SkinPartID::dress, "partywear/partywear1");
    parts.Set(SkinPartID::necklace, "");
    EXPECT_EQ(parts.Get(SkinPartID::dress), "partywear/partywear1");
    EXPECT_EQ(parts.Get(SkinPartID::necklace), "");
}

}  // namespace
