/*
 * Checks how skin and overlay overrides per character are stored, carried through the autosave and
 * merged into a skeleton skin. SceneSkinManager is used through static members, so its records and
 * try-on outfit outlive a single test; both fixtures therefore call TestReset::RunAll before a
 * test body starts. The store tests write with SetSkin and SetOverlay and read back through the
 * getters or GetCopy. The rig tests go a step further: they pass stored overlays through
 * ApplyOverlaysToSkin and look at which attachments arrived. The last test covers the JSON form of
 * one record without the store.
 */
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/core/TestReset.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/episode/NarrativeRuntimeSave.h"
#include "skeleton/SkeletonAssets.h"
#include "skeleton/SkeletonData.h"

namespace {

// gtest builds a new fixture object for each test, so the constructor gives the body an empty
// store and the destructor leaves nothing behind for tests that use another fixture.
class SceneSkinManagerTest : public ::testing::Test {
protected:
    SceneSkinManagerTest() { engine::TestReset::RunAll(); }
    ~SceneSkinManagerTest() override { engine::TestReset::RunAll(); }
};

using Overlays = CustomActorStatus::Overlays;

TEST_F(SceneSkinManagerTest, SkinOverridesAreKeptByUpperCasedNameAndReadAsDresses) {
    EXPECT_TRUE(SceneSkinManager::SetSkin("anna", "PartyWear"));
    EXPECT_EQ(SceneSkinManager::GetCopy().at("ANNA").skin, "partywear");
    EXPECT_EQ(SceneSkinManager::GetSkin("Anna"), "partywear");
    EXPECT_EQ(SceneSkinManager::GetSkin("leo"), "");
    // Text that names no dress still counts as an override: leo reads as SWIMWEAR below although
    // his fallback is SLEEP. The fallback is used only where no override exists, as for maya and
    // the empty name.
    SceneSkinManager::SetSkin("leo", "beachwear");  // no such dress
    const struct {
        const char* name;
        AvatarDress fallback;
        AvatarDress dress;
    } cases[] = {
        {"ANNA", AvatarDress::SWIMWEAR, AvatarDress::PARTYWEAR},
        {"Anna", AvatarDress::DAYWEAR, AvatarDress::PARTYWEAR},
        {"leo", AvatarDress::SLEEP, AvatarDress::SWIMWEAR},
        {"maya", AvatarDress::DAYWEAR, AvatarDress::DAYWEAR},  // no override
        {"", AvatarDress::SLEEP, AvatarDress::SLEEP},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneSkinManager::GetSkinAsAvatarDress(c.name, c.fallback), c.dress) << c.name;
    // An empty name reports success but adds no record. The size of 2 stands for ANNA and LEO,
    // which also shows that the lookups of maya and "" above created nothing.
    EXPECT_TRUE(SceneSkinManager::SetSkin("", "daywear"));  // nothing to do
    EXPECT_EQ(SceneSkinManager::GetCopy().size(), 2u);
}

TEST_F(SceneSkinManagerTest, ASkinWithoutTextFailsAndKeepsTheRecordItMade) {
    // The record is made before the empty skin is refused, so a false result does not mean the
    // store is unchanged: MAYA now exists with an empty skin.
    EXPECT_FALSE(SceneSkinManager::SetSkin("maya", ""));
    ASSERT_EQ(SceneSkinManager::GetCopy().count("MAYA"), 1u);
    EXPECT_EQ(SceneSkinManager::GetSkin("maya"), "");
    SceneSkinManager::SetSkin("anna", "sleep");
    EXPECT_FALSE(SceneSkinManager::SetSkin("anna", ""));
    EXPECT_EQ(SceneSkinManager::GetSkin("anna"), "sleep");  // the earlier override stays
}

// Member name, overlay key and value are all stored in upper case, so "player", "Player" and
// "PLAYER" reach the same record.
TEST_F(SceneSkinManagerTest, OverlaysAreUpperCasedAndNoneRemovesThem) {
    EXPECT_EQ(SceneSkinManager::GetOverlays("player"), std::nullopt);
    SceneSkinManager::SetOverlay("player", "overlay", "overlay/blindfold");
    SceneSkinManager::SetOverlay("player", "hat", "straw");
    EXPECT_EQ(SceneSkinManager::GetCopy().at("PLAYER").overlays,
              (Overlays{{"HAT", "STRAW"}, {"OVERLAY", "OVERLAY/BLINDFOLD"}}));
    SceneSkinManager::SetOverlay("Player", "hat", "none");
    // A value whose part after the slash is "none" removes the entry just as a plain "none" does,
    // in any letter case.
    SceneSkinManager::SetOverlay("PLAYER", "overlay", "Overlay/None");
    EXPECT_EQ(SceneSkinManager::GetOverlays("player"), Overlays{});  // emptied, not gone
    // An empty key, an empty value or an empty name is ignored. In particular an empty value is
    // not stored as an entry, and an empty name gets no record.
    SceneSkinManager::SetOverlay("player", "", "red");
    SceneSkinManager::SetOverlay("player", "bag", "");
    SceneSkinManager::SetOverlay("", "bag", "red");
    EXPECT_EQ(SceneSkinManager::GetOverlays("player"), Overlays{});
    EXPECT_EQ(SceneSkinManager::GetOverlays(""), std::nullopt);

    SceneSkinManager::SetSkin("anna", "daywear");
    EXPECT_EQ(SceneSkinManager::GetOverlays("anna"), std::nullopt);  // a record without overlays
    // The getter returns its own copy, taken while the map was empty, so the hat set on the next
    // line must not show up in it.
    const auto copy = SceneSkinManager::GetOverlays("player");
    SceneSkinManager::SetOverlay("player", "hat", "red");
    EXPECT_EQ(copy, Overlays{});
}

TEST_F(SceneSkinManagerTest, CopiesAreSeparateWhileLoadedMapsAreShared) {
    SceneSkinManager::SetSkin("anna", "daywear");
    SceneSkinManager::SetOverlay("anna", "hat", "straw");
    // The copy is deep enough to cover the nested overlay map: later changes to skin and hat leave
    // it at "daywear" and "STRAW".
    auto copy = SceneSkinManager::GetCopy();
    SceneSkinManager::SetSkin("anna", "sleep");
    SceneSkinManager::SetOverlay("anna", "hat", "red");
    EXPECT_EQ(copy.at("ANNA").skin, "daywear");
    EXPECT_EQ(copy.at("ANNA").overlays->at("HAT"), "STRAW");

    auto restored = std::make_shared<SceneSkinManager::Overrides>(copy);
    // LoadFrom keeps the given shared map instead of copying it, so later SetSkin calls write into
    // the caller's object. Pass a fresh map, as done here, when the source must stay unchanged.
    ASSERT_TRUE(SceneSkinManager::LoadFrom(restored));
    SceneSkinManager::SetSkin("leo", "swimwear");
    EXPECT_EQ(restored->at("LEO").skin, "swimwear");  // the autosave's map itself
    // A null map is refused and the current one stays in use, still holding ANNA from the copy and
    // LEO added after loading.
    EXPECT_FALSE(SceneSkinManager::LoadFrom(nullptr));
    EXPECT_EQ(SceneSkinManager::GetCopy().size(), 2u);
}

TEST_F(SceneSkinManagerTest, OverridesAndOverlaysSurviveTheAutosave) {
    SceneSkinManager::SetSkin("maya", "EveningWear");
    SceneSkinManager::SetOverlay("player", "overlay", "overlay/blindfold");
    NarrativeCanvas::RuntimeSave save;
    NarrativeCanvas::RuntimeSaveItem step;
    step.skins = SceneSkinManager::GetCopy();
    save.VM = {step};
    const std::string file = save.GetJSON();

    // Clearing the store first makes sure that the values checked at the end can only come from
    // the JSON text.
    SceneSkinManager::Reset();
    const auto read = NarrativeCanvas::RuntimeSave::FromJSON(file);
    ASSERT_TRUE(read && read->VM.size() == 1 && read->VM[0].skins) << file;
    ASSERT_TRUE(
        SceneSkinManager::LoadFrom(std::make_shared<SceneSkinManager::Overrides>(*read->VM[0].skins)));
    EXPECT_EQ(SceneSkinManager::GetSkinAsAvatarDress("Maya", AvatarDress::SWIMWEAR),
              AvatarDress::EVENINGWEAR);
    EXPECT_EQ(SceneSkinManager::GetOverlays("Player"), (Overlays{{"OVERLAY", "OVERLAY/BLINDFOLD"}}));
    EXPECT_EQ(SceneSkinManager::GetOverlays("maya"), std::nullopt);  // written as null, read as none
}

TEST_F(SceneSkinManagerTest, TheTryOnRecordNamesTheDressSection) {
    EXPECT_EQ(SceneSkinManager::GetTryPremiumOutfit(), nullptr);
    EXPECT_EQ(SceneSkinManager::GetTryPremiumOutfitSkinPath(), "");
    EXPECT_EQ(SceneSkinManager::GetTryPremiumOutfitDataPath(), "");
    // The skin path is the section, a slash, the section again and the item: "3" in eveningwear
    // gives "eveningwear/eveningwear3". The data path is section, dot, item, but an item that
    // already has the form "finale.2" is taken as it stands. The PAINT row ends in the swimwear
    // section.
    const struct {
        AvatarDress dress;
        const char* item;
        ClosetSection section;
        const char* skinPath;
        const char* dataPath;
    } cases[] = {
        {AvatarDress::EVENINGWEAR, "3", ClosetSection::eveningwear, "eveningwear/eveningwear3",
         "eveningwear.3"},
        {AvatarDress::FINALE, "2", ClosetSection::finale, "finale/finale2", "finale.2"},
        {AvatarDress::FINALE, "finale.2", ClosetSection::finale, "finale/finalefinale.2", "finale.2"},
        {AvatarDress::WEAR5, "2", ClosetSection::wear5, "wear5/wear52", "wear5.2"},
        {AvatarDress::PAINT, "swimwear.4", ClosetSection::swimwear, "swimwear/swimwearswimwear.4",
         "swimwear.4"},
    };
    for (const auto& c : cases) {
        SceneSkinManager::SetTryPremiumOutfit(c.dress, c.item);
        const TryPremiumOutfit* outfit = SceneSkinManager::GetTryPremiumOutfit();
        // The getter hands out the address of the held outfit, not a copy, so the pointer should
        // not be kept across a reset.
        ASSERT_EQ(outfit, &*SceneSkinManager::tryingPremiumOutfit);
        EXPECT_EQ(outfit->section, c.section);
        EXPECT_EQ(outfit->value, c.item);
        EXPECT_EQ(SceneSkinManager::GetTryPremiumOutfitSkinPath(), c.skinPath);
        EXPECT_EQ(SceneSkinManager::GetTryPremiumOutfitDataPath(), c.dataPath);
    }
}

TEST_F(SceneSkinManagerTest, ResetDropsOverridesAndTheTryOnWhileTheTryOnEndAloneKeepsOverrides) {
    // The store exists from start-up: a first override keeps a try-on already set.
    SceneSkinManager::SetTryPremiumOutfit(AvatarDress::DAYWEAR, "2");
    SceneSkinManager::SetSkin("anna", "daywear");
    SceneSkinManager::SetOverlay("leo", "hat", "straw");
    EXPECT_TRUE(SceneSkinManager::tryingPremiumOutfit);

    // Ending the try-on clears only the outfit. Reset further down clears the outfit and the
    // overrides together.
    SceneSkinManager::ResetTryPremiumOutfit();
    EXPECT_FALSE(SceneSkinManager::tryingPremiumOutfit);
    EXPECT_EQ(SceneSkinManager::GetSkin("anna"), "daywear");
    EXPECT_EQ(SceneSkinManager::GetOverlays("leo"), (Overlays{{"HAT", "STRAW"}}));

    SceneSkinManager::SetTryPremiumOutfit(AvatarDress::DAYWEAR, "2");
    SceneSkinManager::Reset();
    EXPECT_FALSE(SceneSkinManager::tryingPremiumOutfit);
    EXPECT_TRUE(SceneSkinManager::GetCopy().empty());
}

// Overlay skins on anna's sample rig (which carries "overlay/blindfold") and on bare rigs.
class OverlaySkinTest : public GameTest {
protected:
    OverlaySkinTest() { engine::TestReset::RunAll(); }

    // The skins of a rig from Rig() that the player's overlays put on.
    static std::vector<std::string> Applied(const skeleton::SkeletonData& data) {
        // Starting from an empty skin means that whatever is found in it was put there by the
        // overlays. The lookup relies on Rig() placing each attachment in slot 0 under its skin's
        // own name. Names come back in the rig's skin order, not in the order the overlays were
        // set.
        skeleton::Skin look("fullSkin");
        SceneSkinManager::ApplyOverlaysToSkin("player", look, data);
        std::vector<std::string> names;
        for (const skeleton::Skin& skin : data.skins) {
            if (look.Find(0, skin.Name())) names.push_back(skin.Name());
        }
        return names;
    }

    // A rig with one skin per name, each placing its own attachment.
    static std::shared_ptr<skeleton::SkeletonData> Rig(std::initializer_list<const char*> skins) {
        auto data = std::make_shared<skeleton::SkeletonData>();
        // The single slot gives index 0 a meaning, which both Add below and Find in Applied() use.
        data->slots.push_back({"overlay", 0, std::nullopt, {}});
        for (const char* name : skins) {
            auto& attachment = data->attachments.emplace_back();
            attachment.name = name;
            attachment.index = static_cast<int>(data->attachments.size()) - 1;
            data->skins.emplace_back(name).Add(0, name, &attachment);
        }
        return data;
    }
};

TEST_F(OverlaySkinTest, TheBlindfoldOnAnnasRigAddsItsOverlaySkin) {
    const auto anna =
        skeleton::SkeletonDataAsset::Load("Books/BooksData/marivane_1/Avatars/Rigset/anna/anna");
    ASSERT_TRUE(anna);
    const skeleton::SkeletonData& data = *anna->data;
    const int slot = data.FindSlot("overlay");
    ASSERT_GE(slot, 0);

    skeleton::Skin look("fullSkin");
    SceneSkinManager::ApplyOverlaysToSkin("player", look, data);  // no overlays yet
    EXPECT_EQ(look.Size(), 0u);
    SceneSkinManager::SetOverlay("player", "overlay", "overlay/blindfold");
    // The stored value is "OVERLAY/BLINDFOLD" while the rig's skin is in lower case, so this also
    // shows that the skin is found regardless of case. Equal sizes mean that nothing but the
    // blindfold skin was merged.
    SceneSkinManager::ApplyOverlaysToSkin("Player", look, data);
    const skeleton::Skin* blindfold = data.FindSkin("overlay/blindfold");
    ASSERT_NE(blindfold, nullptr);
    EXPECT_EQ(look.Size(), blindfold->Size());
    EXPECT_NE(look.Find(slot, "overlay"), nullptr);
}

TEST_F(OverlaySkinTest, TheFullNameIsTriedBeforeItsLastPart) {
    // The first match wins, so a rig with both skins gets only "overlay/blindfold". The short form
    // is what follows the last slash: "x/a/b" tries "x/a/b" and then "b", never "a/b". "none" and
    // "null" add nothing even if the rig has skins of that name.
    const struct {
        std::shared_ptr<skeleton::SkeletonData> rig;
        const char* value;
        std::vector<std::string> added;
    } cases[] = {
        {Rig({"overlay/blindfold", "blindfold"}), "overlay/blindfold", {"overlay/blindfold"}},
        {Rig({"blindfold"}), "overlay/blindfold", {"blindfold"}},
        {Rig({"hat"}), "overlay/blindfold", {}},
        {Rig({"blindfold"}), "blindfold", {"blindfold"}},
        {Rig({"blindfold"}), "mask", {}},  // no "/" and no such skin
        {Rig({"none", "null"}), "none", {}},
        {Rig({"none", "null"}), "NULL", {}},
        {Rig({"a/b", "b"}), "x/a/b", {"b"}},
        {Rig({"blindfold"}), "", {}},
    };
    // Loading a map bypasses SetOverlay, which would drop "none" and the empty value before they
    // reached the code under test. Each load also replaces the previous map, so no row sees
    // another's overlay.
    for (const auto& c : cases) {
        // As an autosave may hand them in: not upper-cased, "none" kept.
        SceneSkinManager::LoadFrom(std::make_shared<SceneSkinManager::Overrides>(
            SceneSkinManager::Overrides{{"PLAYER", {"", "", Overlays{{"OVERLAY", c.value}}}}}));
        EXPECT_EQ(Applied(*c.rig), c.added) << c.value;
    }
}

TEST_F(OverlaySkinTest, EveryOverlayOfTheMemberIsAdded) {
    const auto rig = Rig({"blindfold", "hat", "steam"});
    SceneSkinManager::SetOverlay("player", "overlay", "overlay/blindfold");
    // The value picks the skin, not the key: "top" is no slot of this rig, yet "hat" is added. The
    // rig also has "steam", but that overlay belongs to leo and must stay off the player.
    SceneSkinManager::SetOverlay("player", "top", "HAT");
    SceneSkinManager::SetOverlay("leo", "fx", "steam");
    EXPECT_EQ(Applied(*rig), (std::vector<std::string>{"blindfold", "hat"}));
}

TEST(CustomActorStatusTest, TheAutosaveFormHasItsThreeMembers) {
    const CustomActorStatus status{"daywear", "b", Overlays{{"HAT", "STRAW"}}};
    // ordered_json keeps members in the order they were written, which allows a comparison with
    // the exact text.
    const nlohmann::ordered_json json = status;
    EXPECT_EQ(json.dump(), R"({"skin":"daywear","variant":"b","overlays":{"HAT":"STRAW"}})");
    const auto back = json.get<CustomActorStatus>();
    EXPECT_EQ(back.skin, "daywear");
    EXPECT_EQ(back.variant, "b");
    EXPECT_EQ(back.overlays, status.overlays);
    // Missing members are accepted on reading: the variant becomes empty and the overlays become
    // absent, which is written back as null. An empty object is different and reads as a present,
    // empty map.
    const auto bare = nlohmann::ordered_json::parse(R"({"skin": "sleep"})").get<CustomActorStatus>();
    EXPECT_EQ(bare.skin, "sleep");
    EXPECT_EQ(bare.overlays, std::nullopt);
    EXPECT_EQ(nlohmann::ordered_json(bare).dump(), R"({"skin":"sleep","variant":"","overlays":null})");
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"overlays": {}})").get<CustomActorStatus>().overlays,
              Overlays{});
}

}  // namespace
