// The sample book's rigs as the build writes them: each reads, every attachment of every
// skin finds its region, the cast and the player carry the skins and animations the avatars
// ask for, and each rig poses whole in every dress. The gallery pictures (rig_<key>.png: the
// dresses side by side, idle above, happy below) go to MARIVANE_SCREENSHOT_DIR when it is
// set, else to the test's temporary folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "skeleton/SkeletonAnimation.h"

namespace skeletontest {
namespace {

// Relative to the resource root given to the engine. Each rig has a folder and an asset of the
// same name, so the key is appended twice.
const std::string kRigset = "Books/BooksData/marivane_1/Avatars/Rigset/";
// Face names without folder or ending; "idle" is looked up as "Expresiones/idle_EX".
const char* const kFaces[] = {"idle",      "happy",    "sad",    "angry",
                              "surprised", "thinking", "flirty", "embarrassed"};

class SampleRigsTest : public ::testing::Test {
protected:
    engine::testing::TestEngine engine{MARIVANE_RESOURCE_ROOT};

    static std::shared_ptr<skeleton::SkeletonDataAsset> Rig(const std::string& key) {
        auto asset = skeleton::SkeletonDataAsset::Load(kRigset + key + "/" + key);
        EXPECT_TRUE(asset) << key;
        return asset;
    }

    // Every attachment of every skin has its region in the rig's atlas.
    static void ExpectWhole(const skeleton::SkeletonDataAsset& asset) {
        // The regions below are looked up in the first atlas alone, so there must be exactly one.
        ASSERT_EQ(asset.atlases.size(), 1u) << asset.path;
        // Missing regions are recorded without stopping, so one run lists them together.
        for (const auto& attachment : asset.data->attachments)
            EXPECT_NE(asset.atlases[0]->FindRegion(attachment.region), nullptr)
                << asset.path << " " << attachment.region;
        for (const char* animation : {"idle", "CTS_LevelIn", "snapshot", "steam", "Expresiones/CTS_flirty"})
            EXPECT_NE(asset.data->FindAnimation(animation), nullptr) << animation;
        for (const char* face : kFaces)
            EXPECT_NE(asset.data->FindAnimation(std::string("Expresiones/") + face + "_EX"), nullptr) << face;
        EXPECT_NE(asset.data->FindSkin("overlay/blindfold"), nullptr);
        EXPECT_NE(asset.data->FindSkin("steam"), nullptr);
    }

    // The looks side by side, each in the idle and the happy face, over a villa-blue ground.
    void Gallery(const std::string& key, const std::vector<std::vector<std::string>>& looks) {
        auto* layer = engine::GameObject::Create("Gallery");
        layer->AddComponent<engine::ui::Canvas>();
        auto* ground = engine::GameObject::Create("Ground", layer);
        // Anchors at opposite corners with no extra size stretch the ground over the whole canvas.
        ground->Rect().anchorMin = {0, 0};
        ground->Rect().anchorMax = {1, 1};
        ground->Rect().sizeDelta = {0, 0};
        ground->AddComponent<engine::ui::Image>()->color = {0.86f, 0.93f, 0.97f, 1};
        // Shares the canvas width of 1080 equally: four looks get 270 each, with centres at 135,
        // 405, 675 and 945.
        const float column = 1080.0f / looks.size();
        for (int row = 0; row < 2; ++row) {
            for (std::size_t i = 0; i < looks.size(); ++i) {
                auto* object = engine::GameObject::Create(key, layer);
                // Both anchors sit at the top left corner, so positions count right and, as
                // negative values, down. Row 0 stands at -930 and row 1 at -1880.
                object->Rect().anchorMin = object->Rect().anchorMax = {0, 1};
                object->Rect().anchoredPosition = {column * (i + 0.5f), -930.0f - 950.0f * row};
                auto* rig = object->AddComponent<skeleton::SkeletonAnimation>();
                rig->skeletonDataAsset = kRigset + key + "/" + key;
                rig->rigScale = 0.41f;
                rig->startingAnimation = "idle";
                ASSERT_TRUE(rig->Initialize());
                // Skins are merged in the order listed and a later one wins where both fill the
                // same place, so a look goes from its base to what is worn over it.
                auto look = std::make_shared<skeleton::Skin>("fullSkin");
                for (const std::string& part : looks[i]) {
                    const skeleton::Skin* skin = rig->DataAsset()->data->FindSkin(part);
                    ASSERT_NE(skin, nullptr) << key << " " << part;
                    look->AddSkin(*skin);
                }
                rig->GetSkeleton()->SetSkin(look);
                // Has to follow SetSkin: the slots return to their setup attachments, which are
                // then looked up in the new look instead of staying as the earlier pose left them.
                rig->GetSkeleton()->SetSlotsToSetupPose();
                // The face goes on track 2, where it wins over lower tracks for whatever it keys.
                ASSERT_TRUE(
                    rig->SetAnimation(2, row == 0 ? "Expresiones/idle_EX" : "Expresiones/happy_EX", true));
            }
        }
        // Lets the animations run before the picture is taken, so it shows them 0.8 s in and not
        // the pose the rigs were built with.
        engine.StepSeconds(0.8);
        // Null when the variable is not set. The separator is added for the variable's folder
        // alone, since the test's temporary folder already ends with one.
        const char* dir = std::getenv("MARIVANE_SCREENSHOT_DIR");
        EXPECT_TRUE(
            engine.Screenshot((dir ? std::string(dir) + "/" : ::testing::TempDir()) + "rig_" + key + ".png"));
        // The cast test draws five galleries on one engine. Clearing the layer and stepping a
        // frame keeps one rig's dresses out of the next rig's picture.
        engine::Destroy(layer);
        engine.StepFrame();
    }
};

TEST_F(SampleRigsTest, EachCastRigIsWholeAndPosesInEveryDress) {
    for (const char* key : {"anna", "leo", "maya", "sam", "zoe"}) {
        auto asset = Rig(key);
        ASSERT_TRUE(asset);
        ExpectWhole(*asset);
        for (const char* dress : {"normal", "swimwear", "daywear", "eveningwear", "partywear"})
            EXPECT_NE(asset->data->FindSkin(dress), nullptr) << key << " " << dress;
        // Four looks in two faces make eight rigs to a picture. "normal" comes first so that the
        // dress named after it wins where they overlap.
        Gallery(key, {{"normal", "swimwear"},
                      {"normal", "daywear"},
                      {"normal", "eveningwear"},
                      {"normal", "partywear"}});
    }
}

TEST_F(SampleRigsTest, ThePlayerRigHasAPartSkinForEveryOptionOfTheBook) {
    auto asset = Rig("Player");
    ASSERT_TRUE(asset);
    ExpectWhole(*asset);
    // Collects the 74 skin names expected: 12 for each of three tones, 5 for each of three hair
    // tints, and 23 that depend on neither.
    std::vector<std::string> parts;
    for (const char* tone : {"light", "tan", "dark"}) {
        parts.push_back(std::string("skin/") + tone);
        // Gives names such as "nose/nose 1 light"; the spaces are part of the name and lookups are
        // exact.
        for (const char* n : {"1", "2"}) parts.push_back(std::string("nose/nose ") + n + " " + tone);
        for (const char* n : {"1", "2", "3"}) parts.push_back(std::string("eyes/eye ") + n + " " + tone);
        // Two shapes by three lipsticks make six mouths a tone. The "_" choice follows the joining
        // underscore, so its name ends in two: "mouth/mouth light 1__".
        for (const char* n : {"1", "2"})
            for (const char* lipstick : {"_", "1", "2"})
                parts.push_back(std::string("mouth/mouth ") + tone + " " + n + "_" + lipstick);
    }
    for (const char* tint : {"brunette", "blonde", "red"}) {
        for (const char* n : {"1", "2", "3"}) parts.push_back(std::string("hair/hair ") + n + " " + tint);
        for (const char* n : {"1", "2"}) parts.push_back(std::string("eyebrow/eyebrow ") + n + " " + tint);
    }
    for (const char* n : {"1", "2"}) parts.push_back(std::string("iris/iris ") + n);
    for (const char* n : {"1", "2", "3", "4"}) parts.push_back(std::string("swimwear/swimwear") + n);
    // The section is both folder and start of the name, as in "daywear/daywear1".
    for (const char* section : {"daywear", "eveningwear", "partywear"})
        for (const char* n : {"1", "2", "3"}) parts.push_back(std::string(section) + "/" + section + n);
    for (const char* n : {"1", "2", "3"}) parts.push_back(std::string("shoes/footwear") + n);
    for (const char* part :
         {"earring/earring1", "earring/earring2", "necklace/necklace1", "bracelet/bracelet1", "nude"})
        parts.push_back(part);
    // Checks the whole list even after a miss, so the output names each absent skin.
    for (const std::string& part : parts) EXPECT_NE(asset->data->FindSkin(part), nullptr) << part;

    // The parts shared by the four looks below, one for each feature plus shoes. Their names must
    // also be in the list checked above.
    const std::vector<std::string> face{
        "skin/light",  "hair/hair 1 brunette", "eyebrow/eyebrow 1 brunette", "eyes/eye 1 light",
        "iris/iris 1", "nose/nose 1 light",    "mouth/mouth light 1_1",      "shoes/footwear1"};
    // Appends to a copy, so the shared face stays unchanged, and puts the clothes last so that
    // they win over it.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> look = face;
        look.insert(look.end(), extra.begin(), extra.end());
        return look;
    };
    Gallery("Player", {with({"swimwear/swimwear1"}), with({"daywear/daywear2", "earring/earring1"}),
                       with({"eveningwear/eveningwear2", "necklace/necklace1"}),
                       with({"partywear/partywear1", "bracelet/bracelet1"})});
}

}  // namespace
}  // namespace skeletontest
