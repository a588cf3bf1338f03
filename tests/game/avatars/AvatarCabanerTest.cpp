#include <string>
#include <vector>

#include "../support/CatalogueFixture.h"
#include "game/avatars/AvatarCabaner.h"

namespace {

// An avatar that has every expression and records what it was asked for.
class RecordingAvatar : public AvatarCabaner {
public:
    bool SetExpression(AvatarExpresion expression) override {
        AvatarCabaner::SetExpression(expression);
        playingAnim = expression;
        shown.push_back(expression);
        return true;
    }
    void RefreshSkin(bool resetAnimation) override { refreshes.push_back(resetAnimation); }

    std::vector<AvatarExpresion> shown;
    std::vector<bool> refreshes;
    int renderOrder = -1;

protected:
    void ApplyRenderOrder(int order) override { renderOrder = order; }
};

class AvatarCabanerTest : public gametest::CatalogueTest {
protected:
    RecordingAvatar& NewAvatar() {
        return *engine::GameObject::Create("Avatar")->AddComponent<RecordingAvatar>();
    }
    void WriteAvatar(const std::string& file, std::string_view fields) {
        Write("Books/BooksData/marivane_1/Avatars/" + file + ".json",
              R"({"components": [{"type": "AvatarCabaner", "fields": )" + std::string(fields) + "}]}");
    }
};

TEST_F(AvatarCabanerTest, AnExpressionReturnsToIdleOnTheThirdSpeakingLine) {
    RecordingAvatar& avatar = NewAvatar();
    avatar.autoIdleExpression = true;
    avatar.SetExpression(AvatarExpresion::HAPPY);
    EXPECT_EQ(avatar.autoIdleExpressionDelay, 3);
    avatar.OnLineUpdate(false, false);
    avatar.OnLineUpdate(false, true);  // narrator lines do not count
    avatar.OnLineUpdate(true, false);
    EXPECT_EQ(avatar.playingAnim, AvatarExpresion::HAPPY);
    avatar.OnLineUpdate(false, false);
    EXPECT_EQ(avatar.playingAnim, AvatarExpresion::IDLE);
    avatar.OnLineUpdate(false, false);  // nothing left to count
    EXPECT_EQ(avatar.shown, (std::vector{AvatarExpresion::HAPPY, AvatarExpresion::IDLE}));
}

TEST_F(AvatarCabanerTest, WithoutTheAutomaticReturnTheExpressionStays) {
    RecordingAvatar& avatar = NewAvatar();
    avatar.SetExpression(AvatarExpresion::SAD);
    for (int line = 0; line < 5; ++line) avatar.OnLineUpdate(false, false);
    EXPECT_EQ(avatar.playingAnim, AvatarExpresion::SAD);
}

TEST_F(AvatarCabanerTest, TheBaseHasNoExpressionsButCountsThemDown) {
    AvatarCabaner& avatar = *engine::GameObject::Create("Plain")->AddComponent<AvatarCabaner>();
    EXPECT_FALSE(avatar.SetExpression(AvatarExpresion::ANGRY));
    EXPECT_EQ(avatar.autoIdleExpressionDelay, 3);
    EXPECT_EQ(avatar.playingAnim, AvatarExpresion::NONE);
    EXPECT_TRUE(avatar.PlayAnim("idle", 1, true));  // no skeleton: nothing to play
}

TEST_F(AvatarCabanerTest, TheStageOrderGivesWayToAnOverride) {
    RecordingAvatar& avatar = NewAvatar();
    avatar.SetRenderOrder(7);
    EXPECT_EQ(avatar.renderOrder, 7);
    avatar.overrideRenderOrder = 5;
    avatar.SetRenderOrder(7);
    EXPECT_EQ(avatar.renderOrder, 5);
}

TEST_F(AvatarCabanerTest, InitWithDressSetsEverythingThenRedraws) {
    RecordingAvatar& avatar = NewAvatar();
    avatar.InitWithDress("marivane_1", "anna", AvatarDress::EVENINGWEAR);
    EXPECT_EQ(avatar.bookKey, "marivane_1");
    EXPECT_EQ(avatar.key, "anna");
    EXPECT_EQ(avatar.playingDress, AvatarDress::EVENINGWEAR);
    EXPECT_EQ(avatar.refreshes, std::vector<bool>{true});
}

TEST_F(AvatarCabanerTest, InstancePrefabFindsTheCastOrThePlayerTemplate) {
    WriteAvatar("Avatar_anna", R"({"autoIdleExpressionLines": 2})");
    WriteAvatar("Avatar_Player", "{}");
    WriteAvatar("Avatar_maya", "{}");
    Write("Books/BooksData/marivane_1/Avatars/Avatar_zoe.json", "{}");  // no avatar on it
    Publish();
    engine::GameObject* stage = engine::GameObject::Create("Stage");

    AvatarCabaner* anna = AvatarCabaner::InstancePrefab("marivane_1", " an na ", stage, true);
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->key, "anna");
    EXPECT_EQ(anna->bookKey, "marivane_1");
    EXPECT_EQ(anna->autoIdleExpressionLines, 2);
    EXPECT_EQ(anna->Owner().Parent(), stage);

    AvatarCabaner* player = AvatarCabaner::InstancePrefab("marivane_1", "player", stage, true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->key, "player");
    // "Player" is not the player's key: it names the same file as a cast key would.
    EXPECT_EQ(AvatarCabaner::InstancePrefab("marivane_1", "Player", stage, true)->key, "Player");

    AvatarCabaner* maya = AvatarCabaner::InstancePrefab("marivane_1", "maya", stage, false);
    ASSERT_NE(maya, nullptr);
    EXPECT_EQ(maya->key, "");  // left for the caller to initialise

    EXPECT_EQ(AvatarCabaner::InstancePrefab("marivane_1", "sam", stage, true), nullptr);
    const std::size_t children = stage->ChildCount();
    EXPECT_EQ(AvatarCabaner::InstancePrefab("marivane_1", "zoe", stage, true), nullptr);
    engine.StepFrame();
    EXPECT_EQ(stage->ChildCount(), children);  // nothing is left on the stage
    EXPECT_EQ(AvatarCabaner::InstancePrefab("marivane_1", "../../Scenes/1_Launch", stage, true), nullptr);
}

}  // namespace
