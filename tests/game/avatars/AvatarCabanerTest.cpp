#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/avatars/AvatarCabaner.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/core/content/ResourcesEx.h"
#include "support/CatalogueFixture.h"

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

namespace {

// The sample book's avatars as the game ships them: the templates and the drawn pictures.
class StageAvatarTest : public gametest::CatalogueTest {
protected:
    StageAvatarTest() : CatalogueTest(Resources::BuiltIn) {}

    static constexpr std::string_view kPictures = "Books/BooksData/marivane_1/Avatars/Pictures/";

    static engine::draw::PictureHandle PictureOf(std::string_view name) {
        const auto picture = ResourcesEx::LoadPicture(std::string(kPictures) + std::string(name));
        return picture ? picture->handle : engine::draw::PictureHandle{};
    }
    static engine::draw::PictureHandle Shown(const AvatarCabaner& avatar) {
        return avatar.look && avatar.look->picture ? avatar.look->picture->handle
                                                   : engine::draw::PictureHandle{};
    }

    // A stage layer with the villa behind the avatars that go on it.
    engine::GameObject& Stage() {
        engine::GameObject* stage = engine::GameObject::Create("Stage");
        stage->AddComponent<engine::ui::Canvas>();
        engine::GameObject* background = engine::GameObject::Create("Background", stage);
        background->Rect() = {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .sizeDelta = {0, 0}};
        background->AddComponent<engine::ui::Image>()->picture =
            ResourcesEx::LoadPicture("Books/BooksData/marivane_1/Backgrounds/villa_day");
        return *stage;
    }
};

TEST_F(StageAvatarTest, EveryMemberHasAPicturePerExpressionAndDress) {
    engine::GameObject& stage = Stage();
    const AvatarExpresion expressions[] = {AvatarExpresion::IDLE,      AvatarExpresion::HAPPY,
                                           AvatarExpresion::SAD,       AvatarExpresion::ANGRY,
                                           AvatarExpresion::SURPRISED, AvatarExpresion::THINKING};
    const AvatarDress dresses[] = {AvatarDress::SWIMWEAR, AvatarDress::DAYWEAR, AvatarDress::EVENINGWEAR};
    for (std::string_view key : {"anna", "leo", "maya", "sam", "zoe", "player"}) {
        AvatarCabaner* avatar = AvatarCabaner::InstancePrefab("marivane_1", key, &stage, true);
        ASSERT_NE(avatar, nullptr) << key;
        for (AvatarDress dress : dresses) {
            avatar->SetDress(dress);
            for (AvatarExpresion expression : expressions) {
                EXPECT_TRUE(avatar->SetExpression(expression)) << key << " " << NameOf(expression);
                EXPECT_EQ(Shown(*avatar), PictureOf(std::string(key) + "_" + std::string(NameOf(expression)) +
                                                    "_" + std::string(NameOf(dress))))
                    << key << " " << NameOf(expression) << " " << NameOf(dress);
            }
        }
        if (key != "player") {
            EXPECT_TRUE(ResourcesEx::LoadPicture("Books/BooksData/marivane_1/Snapshots/" + std::string(key) +
                                                 "_IDLE_SWIMWEAR"))
                << key;
        }
    }
}

TEST_F(StageAvatarTest, ExpressionsDressesAndOverridesChooseThePicture) {
    AvatarCabaner* anna = AvatarCabaner::InstancePrefab("marivane_1", "anna", &Stage(), false);
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(Shown(*anna), PictureOf("anna_IDLE_SWIMWEAR"));  // before anyone initialises it
    anna->InitWithDress("marivane_1", "anna", AvatarDress::DAYWEAR);
    EXPECT_EQ(anna->playingAnim, AvatarExpresion::IDLE);
    EXPECT_EQ(Shown(*anna), PictureOf("anna_IDLE_DAYWEAR"));

    EXPECT_TRUE(anna->SetExpression(AvatarExpresion::HAPPY));
    anna->SetDress(AvatarDress::EVENINGWEAR);  // keeps the expression
    EXPECT_EQ(Shown(*anna), PictureOf("anna_HAPPY_EVENINGWEAR"));
    anna->SetDress(AvatarDress::PARTYWEAR);  // no pictures of its own
    EXPECT_EQ(Shown(*anna), PictureOf("anna_HAPPY_SWIMWEAR"));

    EXPECT_FALSE(anna->SetExpression(AvatarExpresion::SUSPICIOUS));  // not drawn: the look stays
    EXPECT_FALSE(anna->SetExpression(AvatarExpresion::NONE));
    EXPECT_EQ(anna->playingAnim, AvatarExpresion::HAPPY);
    EXPECT_EQ(Shown(*anna), PictureOf("anna_HAPPY_SWIMWEAR"));

    SceneSkinManager::Reset();
    SceneSkinManager::SetSkin("Anna", "daywear");
    anna->RefreshSkin(false);
    EXPECT_EQ(Shown(*anna), PictureOf("anna_HAPPY_DAYWEAR"));
    anna->RefreshSkin(true);
    EXPECT_EQ(anna->playingAnim, AvatarExpresion::IDLE);
    EXPECT_EQ(Shown(*anna), PictureOf("anna_IDLE_DAYWEAR"));
}

TEST_F(StageAvatarTest, TheStageOrderDecidesWhoIsDrawnInFront) {
    engine::GameObject& stage = Stage();
    AvatarCabaner* anna = AvatarCabaner::InstancePrefab("marivane_1", "anna", &stage, true);
    AvatarCabaner* leo = AvatarCabaner::InstancePrefab("marivane_1", "leo", &stage, true);
    ASSERT_TRUE(anna && leo);
    // Between the eyes and the nose: the skin of whoever stands in front.
    const auto face = [this] {
        engine.StepFrame();
        const auto pixel = engine.Snapshot().Pixel(540, 1385);
        return engine::Color::FromBytes(pixel[0], pixel[1], pixel[2]);
    };
    anna->SetRenderOrder(2);
    leo->SetRenderOrder(1);
    EXPECT_EQ(face(), engine::Color::FromBytes(0xF2, 0xC6, 0xA0));  // anna, though leo comes later
    leo->overrideRenderOrder = 3;
    leo->SetRenderOrder(1);
    EXPECT_EQ(face(), engine::Color::FromBytes(0xC9, 0x8E, 0x63));
    EXPECT_TRUE(engine.Tap("Stage/Background"));  // the pictures take no taps away from the stage
}

}  // namespace
