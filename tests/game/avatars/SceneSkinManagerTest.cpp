#include <gtest/gtest.h>

#include "engine/core/TestReset.h"
#include "game/avatars/SceneSkinManager.h"

namespace {

class SceneSkinManagerTest : public ::testing::Test {
protected:
    SceneSkinManagerTest() { engine::TestReset::RunAll(); }
    ~SceneSkinManagerTest() override { engine::TestReset::RunAll(); }
};

using Overlays = std::map<std::string, std::string>;

TEST_F(SceneSkinManagerTest, SkinOverridesAreKeptByUpperCasedNameAndReadAsDresses) {
    SceneSkinManager::SetSkin("anna", "EveningWear");
    EXPECT_EQ(SceneSkinManager::GetCopy().at("ANNA").skin, "eveningwear");
    EXPECT_EQ(SceneSkinManager::GetSkinAsAvatarDress("Anna", AvatarDress::DAYWEAR), AvatarDress::EVENINGWEAR);
    EXPECT_EQ(SceneSkinManager::GetSkinAsAvatarDress("leo", AvatarDress::DAYWEAR), AvatarDress::DAYWEAR);
    SceneSkinManager::SetSkin("leo", "cape");  // no such dress
    EXPECT_EQ(SceneSkinManager::GetSkinAsAvatarDress("leo", AvatarDress::SLEEP), AvatarDress::SLEEP);
    SceneSkinManager::SetSkin("", "daywear");
    EXPECT_EQ(SceneSkinManager::GetCopy().size(), 2u);
}

TEST_F(SceneSkinManagerTest, OverlaysAreUpperCasedAndNoneRemovesThem) {
    SceneSkinManager::SetOverlay("anna", "hat", "straw");
    SceneSkinManager::SetOverlay("anna", "bag", "red");
    EXPECT_EQ(SceneSkinManager::GetOverlays("ANNA"), (Overlays{{"BAG", "RED"}, {"HAT", "STRAW"}}));
    SceneSkinManager::SetOverlay("anna", "hat", "none");
    SceneSkinManager::SetOverlay("anna", "bag", "Overlay/None");
    EXPECT_EQ(SceneSkinManager::GetOverlays("anna"), std::nullopt);
    EXPECT_EQ(SceneSkinManager::GetOverlays("leo"), std::nullopt);
    SceneSkinManager::SetOverlay("anna", "", "red");
    SceneSkinManager::SetOverlay("anna", "bag", "");
    EXPECT_EQ(SceneSkinManager::GetOverlays("anna"), std::nullopt);
}

TEST_F(SceneSkinManagerTest, CopiesAreSeparateWhileLoadedMapsAreShared) {
    SceneSkinManager::SetSkin("anna", "daywear");
    auto copy = SceneSkinManager::GetCopy();
    copy["ANNA"].skin = "sleep";
    EXPECT_EQ(SceneSkinManager::GetCopy().at("ANNA").skin, "daywear");

    auto restored = std::make_shared<SceneSkinManager::Overrides>(copy);
    ASSERT_TRUE(SceneSkinManager::LoadFrom(restored));
    SceneSkinManager::SetSkin("leo", "swimwear");
    EXPECT_EQ(restored->at("LEO").skin, "swimwear");  // the autosave's map itself
    EXPECT_FALSE(SceneSkinManager::LoadFrom(nullptr));
    EXPECT_EQ(SceneSkinManager::GetCopy().size(), 2u);
}

TEST_F(SceneSkinManagerTest, TheTryOnRecordNamesTheDressSection) {
    const struct {
        AvatarDress dress;
        const char* item;
        ClosetSection section;
        const char* skinPath;
        const char* dataPath;
    } cases[] = {
        {AvatarDress::EVENINGWEAR, "3", ClosetSection::eveningwear, "eveningwear/eveningwear3",
         "eveningwear.3"},
        {AvatarDress::WEAR5, "2", ClosetSection::wear5, "wear5/wear52", "wear5.2"},
        {AvatarDress::PAINT, "swimwear.4", ClosetSection::swimwear, "swimwear/swimwearswimwear.4",
         "swimwear.4"},
    };
    for (const auto& c : cases) {
        SceneSkinManager::SetTryPremiumOutfit(c.dress, c.item);
        ASSERT_TRUE(SceneSkinManager::tryingPremiumOutfit);
        EXPECT_EQ(SceneSkinManager::tryingPremiumOutfit->section, c.section);
        EXPECT_EQ(SceneSkinManager::tryingPremiumOutfit->value, c.item);
        EXPECT_EQ(SceneSkinManager::tryingPremiumOutfit->skinPath, c.skinPath);
        EXPECT_EQ(SceneSkinManager::tryingPremiumOutfit->dataPath, c.dataPath);
    }
    SceneSkinManager::SetSkin("anna", "daywear");
    SceneSkinManager::ResetTryPremiumOutfit();
    EXPECT_FALSE(SceneSkinManager::tryingPremiumOutfit);
    EXPECT_EQ(SceneSkinManager::GetCopy().size(), 1u);
}

TEST_F(SceneSkinManagerTest, ResetDropsOverridesAndTheTryOnRecord) {
    // Before any override map exists, the first override resets the whole store.
    SceneSkinManager::SetTryPremiumOutfit(AvatarDress::DAYWEAR, "2");
    SceneSkinManager::SetSkin("anna", "daywear");
    EXPECT_FALSE(SceneSkinManager::tryingPremiumOutfit);

    SceneSkinManager::SetTryPremiumOutfit(AvatarDress::DAYWEAR, "2");
    SceneSkinManager::SetSkin("leo", "daywear");
    EXPECT_TRUE(SceneSkinManager::tryingPremiumOutfit);  // a map exists now
    SceneSkinManager::Reset();
    EXPECT_FALSE(SceneSkinManager::tryingPremiumOutfit);
    EXPECT_TRUE(SceneSkinManager::GetCopy().empty());
}

TEST(CustomActorStatusTest, TheAutosaveFormHasItsThreeMembers) {
    const CustomActorStatus status{"daywear", "b", {{"HAT", "STRAW"}}};
    const nlohmann::ordered_json json = status;
    EXPECT_EQ(json.dump(), R"({"skin":"daywear","variant":"b","overlays":{"HAT":"STRAW"}})");
    const auto back = json.get<CustomActorStatus>();
    EXPECT_EQ(back.skin, "daywear");
    EXPECT_EQ(back.variant, "b");
    EXPECT_EQ(back.overlays, status.overlays);
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"skin": "sleep"})").get<CustomActorStatus>().skin, "sleep");
}

}  // namespace
