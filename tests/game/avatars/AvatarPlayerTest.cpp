// The player's avatar on the sample book's rig: the part names a look gives (fresh, stored,
// tried on), the dresses by dress and by section, the wardrobe's syncs, the parts a worn
// item hides, the stand-ins of missing skins, the scene's NUDE override and the face.
#include <map>
#include <string>

#include "engine/ui/Canvas.h"
#include "game/avatars/AvatarPlayer.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/avatars/SkeletonTextureOptimizer.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/CatalogueFixture.h"
#include "support/RigChecks.h"

namespace {

using gametest::Playing;
using gametest::Shows;
using P = SkinPartID;
using S = ClosetSection;

class AvatarPlayerTest : public gametest::CatalogueTest {
protected:
    AvatarPlayerTest() : CatalogueTest(Resources::BuiltIn) {}
    // Done here and not in the constructor because ASSERT_TRUE returns from the function it stands
    // in, which a constructor does not allow.
    void SetUp() override { ASSERT_TRUE(Library().Init()); }  // the book's data file comes through it

    // Builds an avatar under a canvas, gives it the dress and runs one frame before handing it
    // out. The look is taken from the save during this call, so a test that wants another look
    // must write its closet values first.
    AvatarPlayer& Player(AvatarDress dress = AvatarDress::SWIMWEAR) {
        engine::GameObject* stage = engine::GameObject::Create("Stage");
        stage->AddComponent<engine::ui::Canvas>();
        auto* avatar =
            dynamic_cast<AvatarPlayer*>(AvatarCabaner::InstancePrefab("marivane_1", "player", stage, false));
        // EXPECT and not ASSERT, since a function that returns a reference cannot use the
        // asserting form.
        EXPECT_NE(avatar, nullptr);
        avatar->InitWithDress("marivane_1", "player", dress);
        engine.StepFrame();
        return *avatar;
    }
    // Reads the chosen name, not what is drawn. "(unset)" keeps a part that was never named apart
    // from one named "", which is how absent jewellery appears.
    static std::string Part(const AvatarPlayer& player, SkinPartID part) {
        return player.skinPartsNames.Get(part).value_or("(unset)");
    }
    // Reads what the skeleton draws. This can differ from Part: a new name is not drawn until a
    // refresh, and a hidden part keeps its name.
    bool Wears(const AvatarPlayer& player, const char* skin) {
        return Shows(*player.skeletonAnimation, skin);
    }
};

TEST_F(AvatarPlayerTest, AFreshLookOfTheSampleBook) {
    AvatarPlayer& player = Player();
    EXPECT_EQ(player.key, "Player");
    // Several names join more than one closet value. Hair and eyebrow add the tint to the item;
    // the mouth is tone, item, an underscore and the lipstick, so item 1 with lipstick "_" gives
    // "mouth light 1__".
    const std::map<SkinPartID, std::string> expected = {
        {P::skin, "skin/light"},
        {P::hair, "hair/hair 1 brunette"},
        {P::eyebrow, "eyebrow/eyebrow 1 brunette"},
        {P::mouth, "mouth/mouth light 1__"},
        {P::nose, "nose/nose 1 light"},
        {P::eyes, "eyes/eye 1 light"},
        {P::iris, "iris/iris 1"},
        {P::dress, "swimwear/swimwear1"},
        {P::shoes, "shoes/footwear1"},
        {P::earring, ""},
        {P::necklace, ""},
        {P::bracelet, ""},
        {P::anklet, ""},
        {P::piercing, ""},
        {P::tattooarm, ""},
        {P::tattoolegs, ""},
        {P::tattootorso, ""},
        {P::swimwearprop, ""},
        {P::partywearprop, ""},
        {P::finaleprop, ""},
    };
    for (const auto& [part, name] : expected) EXPECT_EQ(Part(player, part), name) << NameOf(part);
    EXPECT_TRUE(Save().HasCloset());  // the initial look was stored
    EXPECT_TRUE(Wears(player, "swimwear/swimwear1"));
    EXPECT_TRUE(Wears(player, "hair/hair 1 brunette"));
    EXPECT_EQ(AvatarPlayer::GetSafePartName(P::dress), "swimwear/swimwear1");
    EXPECT_EQ(AvatarPlayer::GetSafePartName(P::hair), "");

    // The value "_" clears an earring to the empty name but is taken literally for wear1prop. Hair
    // expects the item and tint already joined, shoes are named footwear, and the arm tattoo lives
    // in the tattoos folder.
    const struct {
        SkinPartID part;
        const char* value;
        const char* name;
    } singles[] = {{P::earring, "3", "earring/earring3"},    {P::earring, "_", ""},
                   {P::shoes, "2", "shoes/footwear2"},       {P::tattooarm, "2", "tattoos/tattooarm2"},
                   {P::promprop, "1", "promprop/promprop1"}, {P::hair, "hair 2 red", "hair/hair 2 red"},
                   {P::wear1prop, "_", "wear1prop/_"}};
    // The cases share one player and run in order, so the earring "_" has to undo the "3" set just
    // before it.
    for (const auto& c : singles) {
        player.SyncSingle(c.part, c.value);
        EXPECT_EQ(Part(player, c.part), c.name) << NameOf(c.part) << " " << c.value;
    }
}

// Both config and tone go in empty and are filled by LoadFromConfig, which also takes the dress
// from the save. Workwear and paint have one skin without a number.
TEST_F(AvatarPlayerTest, DressesByDressAndBySection) {
    AvatarPlayer& player = Player();
    AvatarConfig config;
    SkinConfig tone;
    ASSERT_TRUE(player.LoadFromConfig(config, tone, AvatarDress::WORKWEAR));
    EXPECT_EQ(Part(player, P::dress), "workwear/workwear");
    EXPECT_EQ(tone.skin, "light");
    EXPECT_EQ(config.props.at("partywear").size(), 2u);
    ASSERT_TRUE(player.LoadFromConfig(config, tone, AvatarDress::PAINT));
    EXPECT_EQ(Part(player, P::dress), "paint/paint");
    // A partywear value may name an item of another section. "finale.2" gives the finale dress,
    // yet the player still counts as dressed in partywear.
    Save().SetCloset(S::partywear, "finale.2");
    ASSERT_TRUE(player.LoadFromConfig(config, tone, AvatarDress::PARTYWEAR));
    EXPECT_EQ(Part(player, P::dress), "dressfinale/finale2");
    EXPECT_EQ(player.playingDress, AvatarDress::PARTYWEAR);
    // A value that already carries its section is returned unchanged; a bare "3" gets the dress as
    // its prefix.
    EXPECT_EQ(player.GetDressCodeJSON(AvatarDress::PARTYWEAR), "finale.2");
    Save().SetCloset(S::partywear, "3");
    EXPECT_EQ(player.GetDressCodeJSON(AvatarDress::PARTYWEAR), "partywear.3");

    // An item with one dot is split into folder and number: "finale.2" gives finale/finale2, while
    // a bare "2" in the same section uses the dressfinale folder. With more than one dot nothing
    // is split, and "a.b.c" is appended whole to the section name.
    const struct {
        ClosetSection section;
        const char* item;
        const char* name;
        AvatarDress dress;
    } sections[] = {{S::finale, "finale.2", "finale/finale2", AvatarDress::FINALE},
                    {S::finale, "2", "dressfinale/finale2", AvatarDress::FINALE},
                    {S::daywear, "3", "daywear/daywear3", AvatarDress::DAYWEAR},
                    {S::heartrate2, "1", "heartrate2/heartrate21", AvatarDress::HEARTRATE2},
                    {S::daywear, "a.b.c", "daywear/dayweara.b.c", AvatarDress::DAYWEAR}};
    for (const auto& c : sections) {
        player.SetDress(c.section, c.item);
        EXPECT_EQ(Part(player, P::dress), c.name) << c.item;
        EXPECT_EQ(player.playingDress, c.dress) << c.item;
    }
    // The overload that takes a dress builds names as the section form does for bare items, the
    // dressfinale folder included.
    player.SetDress(AvatarDress::HEARTRATE2, "2");
    EXPECT_EQ(Part(player, P::dress), "heartrate2/heartrate22");
    player.SetDress(AvatarDress::FINALE, "3");
    EXPECT_EQ(Part(player, P::dress), "dressfinale/finale3");
}

// SyncCloset copies saved values into part names for one section and leaves the rest alone, so the
// wardrobe can change one thing at a time.
TEST_F(AvatarPlayerTest, TheWardrobesSyncsNameOnlyThePartsOfTheSection) {
    AvatarPlayer& player = Player();
    AvatarConfig config;
    SkinConfig tone;
    ASSERT_TRUE(player.LoadFromConfig(config, tone, AvatarDress::SWIMWEAR));
    // All the values are saved before the first sync, so a sync that touched a part outside its
    // section would show up below.
    Save().SetCloset(S::tint, "red");
    Save().SetCloset(S::nose, "2");
    Save().SetCloset(S::lipstick, "1");
    Save().SetCloset(S::eyes, "3");
    Save().SetCloset(S::earrings, "2");
    Save().SetCloset(S::partywear, "2");
    Save().SetCloset(S::partywearprop, "1");
    Save().SetCloset(S::swimwearprop, "1");
    for (ClosetSection section : {S::tint, S::nose, S::lipstick, S::eyes}) player.SyncCloset(tone, section);
    // One tint renames two parts, hair and eyebrow, while both keep item 1.
    EXPECT_EQ(Part(player, P::hair), "hair/hair 1 red");
    EXPECT_EQ(Part(player, P::eyebrow), "eyebrow/eyebrow 1 red");
    EXPECT_EQ(Part(player, P::nose), "nose/nose 2 light");
    // The lipstick is the last piece of the mouth name, so "1" turns "1__" into "1_1".
    EXPECT_EQ(Part(player, P::mouth), "mouth/mouth light 1_1");
    EXPECT_EQ(Part(player, P::eyes), "eyes/eye 3 light");
    EXPECT_EQ(Part(player, P::earring), "");  // not yet
    player.SyncCloset(tone, S::partywear);    // the dress, its prop, and the jewellery again
    EXPECT_EQ(Part(player, P::dress), "partywear/partywear2");
    EXPECT_EQ(Part(player, P::partywearprop), "partywearprop/partywearprop1");
    // The save holds a swimwear prop too, but a partywear sync leaves it unset on the player.
    EXPECT_EQ(Part(player, P::swimwearprop), "");
    EXPECT_EQ(Part(player, P::earring), "earring/earring2");
    EXPECT_EQ(player.playingDress, AvatarDress::PARTYWEAR);
    // Syncing a dress prop also puts on the dress it belongs to: the player goes from partywear 2
    // back to swimwear 1.
    player.SyncCloset(tone, S::swimwearprop);
    EXPECT_EQ(Part(player, P::dress), "swimwear/swimwear1");
    EXPECT_EQ(Part(player, P::swimwearprop), "swimwearprop/swimwearprop1");
    player.SyncCloset(tone, S::workwear);  // nothing for the sections the skeletal player lacks
    EXPECT_EQ(Part(player, P::dress), "swimwear/swimwear1");
    EXPECT_FALSE(Wears(player, "earring/earring2"));  // drawn only by RefreshSkin
    player.RefreshSkin(false);
    EXPECT_TRUE(Wears(player, "earring/earring2"));
    EXPECT_TRUE(Wears(player, "hair/hair 1 red"));
}

// Hiding works on the drawing only. The necklace keeps its name while swimwear 4 is worn, so it
// returns once another dress is on.
TEST_F(AvatarPlayerTest, WornItemsHidePartsAndADressPropCountsOnlyWithItsDress) {
    Save().SetCloset(S::skin, "light");  // a look of its own: no initial look over it
    Save().SetCloset(S::swimwear, "4");
    Save().SetCloset(S::necklace, "1");
    Save().SetCloset(S::earrings, "1");
    AvatarPlayer& player = Player();
    EXPECT_EQ(Part(player, P::necklace), "necklace/necklace1");
    EXPECT_FALSE(Wears(player, "necklace/necklace1"));  // the book's swimwear.4 hides it
    EXPECT_TRUE(Wears(player, "earring/earring1"));

    Save().SetCloset(S::partywear, "3");
    Save().SetCloset(S::hair, "2");
    Save().SetCloset(S::tint, "blonde");
    AvatarConfig config;
    SkinConfig tone;
    ASSERT_TRUE(player.LoadFromConfig(config, tone, AvatarDress::PARTYWEAR));
    // No refresh was asked for in between: LoadFromConfig draws the new look itself, unlike
    // SyncCloset.
    EXPECT_TRUE(Wears(player, "necklace/necklace1"));
    // Replaces the book's own rules. A key is either an item such as "partywear.3" or a full skin
    // name such as "hair/hair 2 blonde", and both forms must be recognised.
    player.refAvatarConfigs.propsHiddenParts = {{"partywear.3", {"necklace"}},
                                                {"hair/hair 2 blonde", {"earring"}},
                                                {"swimwearprop/swimwearprop1", {"hair"}}};
    player.SyncSingle(P::swimwearprop, "1");
    player.RefreshSkin(false);
    EXPECT_FALSE(Wears(player, "necklace/necklace1"));
    EXPECT_FALSE(Wears(player, "earring/earring1"));
    EXPECT_TRUE(Wears(player, "hair/hair 2 blonde"));  // the swimwear prop is not worn with partywear
    // With swimwear on, the prop set above counts, so its rule now hides the hair.
    player.SetDress(S::swimwear, "1");
    player.RefreshSkin(false);
    EXPECT_FALSE(Wears(player, "hair/hair 2 blonde"));
}

TEST_F(AvatarPlayerTest, TriedOnOutfitsAndTheStandInsOfMissingSkins) {
    Save().SetCloset(S::skin, "light");
    Save().SetCloset(S::daywear, "2");
    AvatarPlayer& player = Player(AvatarDress::DAYWEAR);
    EXPECT_TRUE(Wears(player, "daywear/daywear2"));
    // The tried outfit is held by SceneSkinManager and not by the player; it replaces daywear 2 in
    // the drawing at the next refresh.
    SceneSkinManager::SetTryPremiumOutfit(AvatarDress::PARTYWEAR, "3");
    player.RefreshSkin(false);
    EXPECT_TRUE(Wears(player, "partywear/partywear3"));
    SceneSkinManager::SetTryPremiumOutfit(AvatarDress::PARTYWEAR, "5");  // the rig has no such skin
    player.RefreshSkin(false);
    // The dress falls back to the name that GetSafePartName gives for it, not to the daywear in
    // the save.
    EXPECT_TRUE(Wears(player, "swimwear/swimwear1"));
    // Must come before the next refresh, or the tried outfit would still be drawn in place of
    // daywear 2.
    SceneSkinManager::ResetTryPremiumOutfit();

    // Eyes without their skin and without their stand-in show none, never a second outfit.
    player.skinPartsNames.Set(P::eyes, "eyes/eye 9 light");
    player.RefreshSkin(false);
    EXPECT_TRUE(Wears(player, "daywear/daywear2"));
    EXPECT_FALSE(Wears(player, "daywear/daywear1"));
    EXPECT_FALSE(Wears(player, "eyes/eye 1 light"));
}

TEST_F(AvatarPlayerTest, ANudeOverrideShowsTheBodyWithSteamAndAFaceOnItsOwnTrack) {
    AvatarPlayer& player = Player(AvatarDress::DAYWEAR);
    // The face plays on track 1 and the steam on track 2, so either can change without stopping
    // the other.
    EXPECT_EQ(Playing(player, 1), "Expresiones/idle_EX");
    auto* pager = player.Owner().GetComponent<SkeletonTextureOptimizer>();
    ASSERT_NE(pager, nullptr);
    // The texture path is made up of the book's key and the avatar's folder, so a wrong book would
    // point at another set of textures.
    EXPECT_EQ(pager->texturePath, "Books/BooksData/marivane_1/Avatars/Rigset/Player/SP");

    ASSERT_TRUE(player.SetExpression(AvatarExpresion::HAPPY));
    const skeleton::TrackEntry* face = player.skeletonAnimation->GetAnimationState()->GetCurrent(1);
    // These settings belong to the face track entry; reading them right after SetExpression needs
    // no frame in between.
    EXPECT_EQ(face->blend, skeleton::MixBlend::First);
    EXPECT_FLOAT_EQ(face->mixDuration, 0.25f);
    EXPECT_FLOAT_EQ(face->timeScale, 0.5f);
    EXPECT_EQ(Playing(player, 2), "");
    player.RefreshSkin(false);
    // A refresh drops the HAPPY expression and puts the face back to idle.
    EXPECT_EQ(player.playingAnim, AvatarExpresion::IDLE);

    // The first argument equals player.key, and the override takes effect at the refresh that
    // follows.
    SceneSkinManager::SetSkin("Player", "nude");
    player.RefreshSkin(true);
    EXPECT_TRUE(Wears(player, "nude"));
    // The tone and hair stay on under the override; the dress and shoes go.
    EXPECT_TRUE(Wears(player, "skin/light"));
    EXPECT_TRUE(Wears(player, "hair/hair 1 brunette"));
    EXPECT_FALSE(Wears(player, "daywear/daywear1"));
    EXPECT_FALSE(Wears(player, "shoes/footwear1"));
    EXPECT_EQ(Playing(player, 2), "steam");
    EXPECT_EQ(Playing(player, 1), "Expresiones/idle_EX");
    EXPECT_EQ(player.playingDress, AvatarDress::DAYWEAR);  // the override is the scene's
}

}  // namespace
