// The cast avatar: its templates (found by key, or none), and on the sample book's rigs the
// faces on their track, the return to IDLE, the dress skins with their stand-ins, the draw
// order and the rig that does not load. A rig of the test's own covers the stand-ins the
// sample rigs never need.
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/avatars/AvatarCabaner.h"
#include "game/avatars/SceneSkinManager.h"
#include "game/avatars/SkeletonTextureOptimizer.h"
#include "skeleton/SkeletonAnimation.h"
#include "support/CatalogueFixture.h"
#include "support/RigChecks.h"

namespace {

using gametest::Playing;
using gametest::Shows;

// For tests that write their own templates. The files are written first, then Publish() is called,
// and only then is an avatar instanced from them.
class AvatarTemplatesTest : public gametest::CatalogueTest {
protected:
    // The fields are a JSON object pasted in as text, so "{}" keeps the component's defaults. The
    // template has no skeleton, which is enough for tests about keys and parents.
    void WriteAvatar(const std::string& file, std::string_view fields) {
        Write("Books/BooksData/marivane_1/Avatars/" + file + ".json",
              R"({"components": [{"type": "AvatarCabaner", "fields": )" + std::string(fields) + "}]}");
    }
};

TEST_F(AvatarTemplatesTest, InstancePrefabFindsTheCastOrThePlayerTemplate) {
    WriteAvatar("Avatar_anna", R"({"autoIdleExpressionLines": 2})");
    WriteAvatar("Avatar_Player", "{}");
    WriteAvatar("Avatar_maya", "{}");
    Write("Books/BooksData/marivane_1/Avatars/Avatar_zoe.json", "{}");  // no avatar on it
    Publish();
    engine::GameObject* stage = engine::GameObject::Create("Stage");

    // Spaces are removed from the key, inside as well as around it: " an na " finds Avatar_anna
    // and is stored as "anna".
    AvatarCabaner* anna = AvatarCabaner::InstancePrefab("marivane_1", " an na ", stage, true);
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->key, "anna");
    EXPECT_EQ(anna->bookKey, "marivane_1");
    EXPECT_EQ(anna->autoIdleExpressionLines, 2);
    EXPECT_EQ(anna->Owner().Parent(), stage);

    // The lower-case key is the special one: it leads to Avatar_Player although the file name has
    // a capital.
    AvatarCabaner* player = AvatarCabaner::InstancePrefab("marivane_1", "player", stage, true);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->key, "player");
    // "Player" is not the player's key: it names the same file as a cast key would.
    EXPECT_EQ(AvatarCabaner::InstancePrefab("marivane_1", "Player", stage, true)->key, "Player");

    AvatarCabaner* maya = AvatarCabaner::InstancePrefab("marivane_1", "maya", stage, false);
    ASSERT_NE(maya, nullptr);
    EXPECT_EQ(maya->key, "");  // left for the caller to initialise
    AvatarCabaner* underRoot = AvatarCabaner::InstancePrefab("marivane_1", "maya", *stage);
    ASSERT_NE(underRoot, nullptr);
    EXPECT_EQ(underRoot->key, "maya");  // the form under a scene object always initialises

    EXPECT_EQ(AvatarCabaner::InstancePrefab("marivane_1", "sam", stage, true), nullptr);
    // Counted before the failing call and compared after a frame, so an object that was made and
    // then discarded has had time to go.
    const std::size_t children = stage->ChildCount();
    EXPECT_EQ(AvatarCabaner::InstancePrefab("marivane_1", "zoe", stage, true), nullptr);
    engine.StepFrame();
    EXPECT_EQ(stage->ChildCount(), children);  // nothing is left on the stage
    // A key that holds a path finds no template, even when it names a scene.
    EXPECT_EQ(AvatarCabaner::InstancePrefab("marivane_1", "../../Scenes/1_Launch", stage, true), nullptr);
}

TEST_F(AvatarTemplatesTest, WithoutASkeletonNothingPlaysButTheCountdownRuns) {
    AvatarCabaner& avatar = *engine::GameObject::Create("Plain")->AddComponent<AvatarCabaner>();
    EXPECT_FALSE(avatar.SetExpression(AvatarExpresion::ANGRY));
    // The countdown is set even though the call returned false, while playingAnim stays NONE
    // because no face was shown.
    EXPECT_EQ(avatar.autoIdleExpressionDelay, 3);
    EXPECT_EQ(avatar.playingAnim, AvatarExpresion::NONE);
    // True here means that nothing went wrong, not that an animation is running.
    EXPECT_TRUE(avatar.PlayAnim("idle", 1, true));  // nothing to play
    avatar.RefreshSkin(true);                       // nothing to draw, and the avatar stays
    // The frame gives a delayed removal the chance to happen before the check. Having no skeleton
    // at all is accepted, unlike a skeleton that fails to load.
    engine.StepFrame();
    EXPECT_TRUE(avatar.IsAlive());
    EXPECT_EQ(AvatarCabaner::GetTexturesPath("marivane_1", "anna"),
              "Books/BooksData/marivane_1/Avatars/Rigset/anna/SP");
}

TEST_F(AvatarTemplatesTest, ARigThatDoesNotLoadTakesTheAvatarAway) {
    // The template names a skeleton that this test never writes, so instancing works and the
    // failure comes when the avatar is initialised.
    Write("Books/BooksData/marivane_1/Avatars/Avatar_kai.json", R"({"components": [{"type": "AvatarCabaner"}],
        "children": [{"name": "Rig", "components": [{"type": "SkeletonAnimation",
            "fields": {"skeletonDataAsset": "Books/BooksData/marivane_1/Avatars/Rigset/kai/kai"}}]}]})");
    Publish();
    engine::GameObject* stage = engine::GameObject::Create("Stage");
    // A Ref turns false when its object is destroyed, which a plain pointer could not show.
    // Initialising is left out here so that the avatar can be seen alive first.
    const engine::Ref<AvatarCabaner> kai = AvatarCabaner::InstancePrefab("marivane_1", "kai", stage, false);
    ASSERT_TRUE(kai);
    kai->InitWithDress("marivane_1", "kai", AvatarDress::DAYWEAR);
    // Code that calls InitWithDress has to check the avatar afterwards, since the call itself can
    // destroy it.
    EXPECT_FALSE(kai);
}

// The stand-ins for a missing dress skin, on a rig with a body skin but no "normal" and with
// neither "swimwear" nor "heartrate2".
TEST_F(AvatarTemplatesTest, AMissingDressSkinGivesWayToTheNextOneFound) {
    // The two dress skins fill the same slot with different regions, so what the slot shows tells
    // which skin was chosen. The empty atlas list means the rig needs no texture files.
    Write("Books/BooksData/marivane_1/Avatars/Rigset/kai/kai.skel.json", R"({
      "format": "skeleton", "version": 1, "atlases": [],
      "bones": [{"name": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"},
                {"name": "dress", "bone": "root", "attachment": "dress"}],
      "skins": [
        {"name": "default", "attachments": {}},
        {"name": "body", "attachments": {"body": {"body": {"width": 10, "height": 10}}}},
        {"name": "partywear", "attachments": {"dress": {"dress": {"region": "party", "width": 10, "height": 10}}}},
        {"name": "daywear", "attachments": {"dress": {"dress": {"region": "day", "width": 10, "height": 10}}}}
      ],
      "animations": {"idle": {}, "Expresiones/idle_EX": {}}})");
    Write("Books/BooksData/marivane_1/Avatars/Avatar_kai.json", R"({"components": [{"type": "AvatarCabaner"}],
        "children": [{"name": "Rig", "components": [{"type": "SkeletonAnimation",
            "fields": {"skeletonDataAsset": "Books/BooksData/marivane_1/Avatars/Rigset/kai/kai"}}]}]})");
    Publish();
    AvatarCabaner* kai =
        AvatarCabaner::InstancePrefab("marivane_1", "kai", engine::GameObject::Create("S"), false);
    ASSERT_NE(kai, nullptr);
    // DAYWEAR has a skin of its own and uses it; the other dresses here fall back to "partywear".
    // PAINT is the one that also leaves out the body skin.
    const struct {
        AvatarDress dress;
        const char* shown;
        bool body;
    } cases[] = {
        {AvatarDress::HEARTRATE2, "partywear", true}, {AvatarDress::FINALE, "partywear", true},
        {AvatarDress::DAYWEAR, "daywear", true},      {AvatarDress::SLEEP, "partywear", true},
        {AvatarDress::PAINT, "partywear", false},
    };
    // One avatar goes through all the cases, so each dress must replace the one before. PAINT
    // comes last, after the body has been shown, and therefore proves that the body is taken off
    // again.
    for (const auto& c : cases) {
        kai->InitWithDress("marivane_1", "kai", c.dress);
        EXPECT_TRUE(Shows(*kai->skeletonAnimation, c.shown)) << NameOf(c.dress);
        EXPECT_EQ(Shows(*kai->skeletonAnimation, "body"), c.body) << NameOf(c.dress);
    }
}

// The sample book's cast as the game ships it, over the villa.
class CastAvatarTest : public gametest::CatalogueTest {
protected:
    // Uses the built-in resources instead of files written by the test, so these tests depend on
    // the animations and skins the sample rigs really have.
    CastAvatarTest() : CatalogueTest(Resources::BuiltIn) {}

    // Made on first use and then shared, so that several members of one test stand under the same
    // canvas and their draw orders can be compared.
    engine::GameObject& Stage() {
        if (stage_) return *stage_;
        stage_ = engine::GameObject::Create("Stage");
        stage_->AddComponent<engine::ui::Canvas>();
        return *stage_;
    }
    // Instances without initialising, then initialises with the chosen dress, so the avatar is set
    // up once. The frame at the end matters: the tests look at tracks and skins as they are after
    // the first showing.
    AvatarCabaner& Member(std::string_view key, AvatarDress dress = AvatarDress::SWIMWEAR) {
        AvatarCabaner* avatar = AvatarCabaner::InstancePrefab("marivane_1", key, &Stage(), false);
        EXPECT_NE(avatar, nullptr) << key;
        avatar->InitWithDress("marivane_1", key, dress);
        engine.StepFrame();  // first shown
        return *avatar;
    }

private:
    engine::GameObject* stage_ = nullptr;
};

TEST_F(CastAvatarTest, TheFacePlaysOnceOnItsTrackAndPlayAnimEmptiesThatTrack) {
    AvatarCabaner& anna = Member("anna");
    EXPECT_EQ(anna.playingAnim, AvatarExpresion::IDLE);
    // Track 0 carries the body and track 2 the face, so a face can change without disturbing the
    // body's loop. The steam test adds track 1.
    EXPECT_EQ(Playing(anna, 0), "idle");
    EXPECT_EQ(Playing(anna, 2), "Expresiones/idle_EX");
    ASSERT_TRUE(anna.SetExpression(AvatarExpresion::HAPPY));
    // The entry's address is kept to tell a face that goes on playing from one started again,
    // which would have a new entry under the same name.
    const skeleton::TrackEntry* happy = anna.skeletonAnimation->GetAnimationState()->GetCurrent(2);
    EXPECT_FLOAT_EQ(happy->timeScale, 0.5f);
    // Set to zero so that the 3 seen below can only come from the second SetExpression call.
    anna.autoIdleExpressionDelay = 0;
    EXPECT_TRUE(anna.SetExpression(AvatarExpresion::HAPPY));
    EXPECT_EQ(anna.skeletonAnimation->GetAnimationState()->GetCurrent(2), happy);  // not started again
    EXPECT_EQ(anna.autoIdleExpressionDelay, 3);                                    // but counted again

    EXPECT_TRUE(anna.PlayAnim("CTS_LevelIn", 1, false));
    EXPECT_EQ(Playing(anna, 0), "CTS_LevelIn");
    EXPECT_EQ(Playing(anna, 2), "");
    // PlayAnim emptied the face track but left playingAnim at HAPPY. Asking for HAPPY again
    // therefore counts as already shown: it returns true and the track stays empty. A different
    // expression, as at the end of this test, fills the track again.
    EXPECT_TRUE(anna.SetExpression(AvatarExpresion::HAPPY));  // still the expression shown
    EXPECT_EQ(Playing(anna, 2), "");
    EXPECT_FALSE(anna.PlayAnim("cartwheel", 1, false));
    EXPECT_TRUE(anna.PlayAnimNoMix("idle", 1, true));

    // A face the rig lacks is refused before anything changes, so the expression shown earlier
    // remains the current one.
    EXPECT_FALSE(anna.SetExpression(AvatarExpresion::SUSPICIOUS));  // the rig has no such face
    EXPECT_EQ(anna.playingAnim, AvatarExpresion::HAPPY);
    EXPECT_TRUE(anna.SetExpression(AvatarExpresion::CTS_FLIRTY));
    EXPECT_EQ(Playing(anna, 2), "Expresiones/CTS_flirty");
}

TEST_F(CastAvatarTest, TheScriptsExpressionWordsAndTheReturnToIdle) {
    AvatarCabaner& leo = Member("leo");
    // Words from a script are mapped to the nearest expression, and "4" is read as the number of
    // one. An unknown word such as "grin" still succeeds and shows IDLE, so a spelling mistake in
    // a script does not leave the old face standing.
    const struct {
        const char* text;
        AvatarExpresion shown;
    } cases[] = {{"shocked", AvatarExpresion::SURPRISED}, {"frown", AvatarExpresion::ANGRY},
                 {"neutral", AvatarExpresion::IDLE},      {"4", AvatarExpresion::HAPPY},
                 {"grin", AvatarExpresion::IDLE},         {"Sad", AvatarExpresion::SAD}};
    for (const auto& c : cases) {
        EXPECT_TRUE(leo.SetExpression(std::string_view(c.text))) << c.text;
        EXPECT_EQ(leo.playingAnim, c.shown) << c.text;
    }
    // Empty text is refused, not treated as an unknown word: SAD stays, as the line checks below
    // rely on.
    EXPECT_FALSE(leo.SetExpression(std::string_view()));

    // SAD was set before the first line: the third line that is not the narrator's ends it.
    leo.OnLineUpdate(false, false);
    leo.OnLineUpdate(false, true);
    leo.OnLineUpdate(true, false);
    EXPECT_EQ(leo.playingAnim, AvatarExpresion::SAD);
    leo.OnLineUpdate(false, false);
    EXPECT_EQ(leo.playingAnim, AvatarExpresion::IDLE);
    EXPECT_EQ(Playing(leo, 2), "Expresiones/idle_EX");
    // With the automatic return switched off, five lines, more than the delay of 3, leave ANGRY in
    // place.
    leo.autoIdleExpression = false;
    leo.SetExpression(AvatarExpresion::ANGRY);
    for (int line = 0; line < 5; ++line) leo.OnLineUpdate(false, false);
    EXPECT_EQ(leo.playingAnim, AvatarExpresion::ANGRY);
}

TEST_F(CastAvatarTest, DressesOverlaysAndSteamOnTheSampleRig) {
    AvatarCabaner& anna = Member("anna", AvatarDress::DAYWEAR);
    skeleton::SkeletonAnimation& rig = *anna.skeletonAnimation;
    EXPECT_TRUE(Shows(rig, "normal"));
    EXPECT_TRUE(Shows(rig, "daywear"));
    anna.SetExpression(AvatarExpresion::HAPPY);
    // SetDress and RefreshSkin are separate steps: the rig keeps "daywear" until the refresh,
    // which then shows "partywear" for FINALE.
    anna.SetDress(AvatarDress::FINALE);  // remembered only
    EXPECT_TRUE(Shows(rig, "daywear"));
    anna.RefreshSkin(false);
    EXPECT_TRUE(Shows(rig, "partywear"));
    EXPECT_EQ(anna.playingAnim, AvatarExpresion::HAPPY);  // the face stays

    // The overlay is stored under the avatar's key, outside the avatar, and the next RefreshSkin
    // picks it up. It must therefore be set before that call.
    SceneSkinManager::SetOverlay("anna", "overlay", "overlay/blindfold");
    anna.SetDress(AvatarDress::STEAM);
    anna.RefreshSkin(true);
    EXPECT_TRUE(Shows(rig, "steam"));
    EXPECT_TRUE(Shows(rig, "overlay/blindfold"));
    // The steam runs on a track of its own, so the idle body animation goes on beneath it.
    EXPECT_EQ(Playing(anna, 1), "steam");
    EXPECT_EQ(Playing(anna, 0), "idle");
}

TEST_F(CastAvatarTest, TheFirstShownAvatarPagesItsOwnTexturesAndAnOverrideWinsTheDrawOrder) {
    AvatarCabaner& anna = Member("anna");
    AvatarCabaner& leo = Member("leo");
    auto* pager = anna.Owner().GetComponent<SkeletonTextureOptimizer>();
    ASSERT_NE(pager, nullptr);
    EXPECT_EQ(pager->texturePath, "Books/BooksData/marivane_1/Avatars/Rigset/anna/SP");
    // The skeleton's own page loading is off, while the component on the same object holds the
    // folder of the textures.
    EXPECT_FALSE(anna.skeletonAnimation->loadPages);
    anna.SetRenderOrder(2);
    leo.SetRenderOrder(1);
    EXPECT_EQ(anna.skeletonAnimation->SortingOrder(), 2);
    EXPECT_EQ(leo.skeletonAnimation->SortingOrder(), 1);
    // The override takes effect at the next SetRenderOrder call and beats its argument: asking for
    // 1 gives 5.
    leo.overrideRenderOrder = 5;
    leo.SetRenderOrder(1);
    EXPECT_EQ(leo.skeletonAnimation->SortingOrder(), 5);
}

TEST_F(CastAvatarTest, ASnapshotHoldsTheFaceInThePortraitPose) {
    AvatarCabaner& zoe = Member("zoe");
    zoe.PrepareSnapshot(AvatarDress::EVENINGWEAR, "HAPPY", "overlay/blindfold");
    skeleton::SkeletonAnimation& rig = *zoe.skeletonAnimation;
    EXPECT_TRUE(Shows(rig, "eveningwear"));
    EXPECT_TRUE(Shows(rig, "overlay/blindfold"));
    EXPECT_EQ(Playing(zoe, 0), "snapshot");
    EXPECT_EQ(Playing(zoe, 2), "Expresiones/happy_EX");
    // A time scale of zero freezes the face, so the picture does not depend on the moment it is
    // taken.
    EXPECT_FLOAT_EQ(rig.GetAnimationState()->GetCurrent(2)->timeScale, 0);
    // SetExpression accepts "Sad" for SAD, but here "happy" does not match HAPPY and the face
    // falls back to idle.
    zoe.PrepareSnapshot(AvatarDress::SWIMWEAR, "happy");  // exact names only
    EXPECT_EQ(Playing(zoe, 2), "Expresiones/idle_EX");
}

}  // namespace
