// Atlas paging of the sample book's rigs: the page a material names, the stage pager's
// release and reload as a look changes, the UI pager, and the shared page table that keeps
// two pagers of one folder and the black stand-in picture safe.
#include <gtest/gtest.h>

#include <variant>

#include "GameTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "engine/ui/Picture.h"
#include "game/avatars/SkeletonGraphicTextureOptimizer.h"
#include "game/avatars/SkeletonTextureOptimizer.h"
#include "game/avatars/TextureCached.h"
#include "game/avatars/internal/SkeletonPageTable.h"

namespace gametest {
namespace {

const std::string kAnnaPages = "Books/BooksData/marivane_1/Avatars/Rigset/anna/SP";

// The " (Instance)" ending falls away, and so does a base name in front: with base "anna_",
// "anna_Daywear (Instance)" gives "Daywear". "Ana_Material" under "Ana_" gives "Ana", not
// "Material", while "Ana_2_Material" under the foreign base "Ava" stays whole. A name equal to its
// base leaves an empty page name.
TEST(TextureCachedTest, TheMaterialNamesItsPage) {
    const struct {
        const char *material, *base, *page;
    } cases[] = {
        {"Ana_Material (Instance)", "Ana_", "Ana"},
        {"Ana_2_Material", "Ava", "Ana_2_Material"},
        {"X (Instance)", "Ana_", "X"},
        {"anna_Daywear (Instance)", "anna_", "Daywear"},
        {"Lone (Instance)", "", "Lone"},  // no atlas list: the base-name steps are skipped
        {"Ana_", "Ana_", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(TextureCached::PageName(c.material, c.base), c.page) << c.material;
    EXPECT_EQ(TextureCached::AtlasBaseName(nullptr), "");
}

class SkeletonPagingTest : public GameTest {
protected:
    engine::GameObject* layer = [] {
        auto* root = engine::GameObject::Create("Stage");
        root->AddComponent<engine::ui::Canvas>();
        return root;
    }();

    // Each call adds a further rig below the stage, so a test can have two of the same character.
    // Initialize is checked with EXPECT because the ASSERT macros return void and cannot stand in
    // a function that returns a pointer.
    skeleton::SkeletonAnimation* Anna() {
        auto* rig = engine::GameObject::Create("anna", layer)->AddComponent<skeleton::SkeletonAnimation>();
        rig->skeletonDataAsset = "Books/BooksData/marivane_1/Avatars/Rigset/anna/anna";
        // Switched off before Initialize, so that a page found on a material later was put there
        // by a pager and not by the rig.
        rig->loadPages = false;
        EXPECT_TRUE(rig->Initialize());
        return rig;
    }

    static void Wear(skeleton::SkeletonAnimation& rig, std::initializer_list<const char*> skins) {
        auto look = std::make_shared<skeleton::Skin>("fullSkin");
        for (const char* name : skins) look->AddSkin(*rig.DataAsset()->data->FindSkin(name));
        rig.GetSkeleton()->SetSkin(look);
        // The slots go back to their setup state, so the look follows from the new skin and not
        // from what they showed before.
        rig.GetSkeleton()->SetSlotsToSetupPose();
    }

    // Holding the pointer is not enough: the handle is looked up in the display's picture store,
    // which has no size for it once the pixels are unloaded. A null picture counts as not alive.
    static bool Alive(const std::shared_ptr<engine::ui::Picture>& picture) {
        return picture && engine::ui::Display::Pictures().Size(picture->handle).has_value();
    }
};

TEST_F(SkeletonPagingTest, ALookChangeReleasesAPageAndSwitchingBackReloadsItByItsPath) {
    auto* rig = Anna();
    auto* pager = rig->Owner().AddComponent<SkeletonTextureOptimizer>();
    pager->Init(rig, kAnnaPages);
    EXPECT_EQ(pager->atlasBaseName, "anna_");

    Wear(*rig, {"normal", "daywear"});
    engine.StepFrame();
    ASSERT_EQ(pager->loadedTextures.size(), 2u);
    // References to the records stay good across the look changes, because a release empties
    // textureData but leaves the record in the map.
    TextureCached& body = *pager->loadedTextures.at("anna_Body (Instance)");
    TextureCached& dress = *pager->loadedTextures.at("anna_Daywear (Instance)");
    EXPECT_EQ(dress.textureName, kAnnaPages + "/Daywear");
    ASSERT_TRUE(Alive(dress.textureData));
    // A second owner of the picture object, taken before the release clears the record's pointer;
    // its handle then shows whether the pixels went too.
    const auto released = dress.textureData;

    Wear(*rig, {"normal"});
    engine.StepFrame();
    EXPECT_TRUE(body.referenced);
    EXPECT_FALSE(dress.referenced);
    EXPECT_FALSE(dress.textureData) << "released, the record kept";
    EXPECT_FALSE(Alive(released)) << "the page's pixels are freed";
    EXPECT_EQ(pager->loadedTextures.size(), 2u);

    Wear(*rig, {"normal", "daywear"});
    engine.StepFrame();
    EXPECT_TRUE(dress.referenced);
    ASSERT_TRUE(Alive(dress.textureData)) << "reloaded from " << dress.textureName;
    // The look set before the frame already draws with its pages, through the skeleton shader.
    for (auto* material : rig->DV_GetMaterials()) {
        EXPECT_TRUE(material->mainTexture) << material->name;
        EXPECT_EQ(material->shader, "Skeleton/Graphic");
    }
    for (const auto& command : engine::ui::Display::LastFrame().Commands()) {
        if (const auto* triangles = std::get_if<engine::draw::TrianglesCommand>(&command)) {
            EXPECT_TRUE(triangles->picture);
        }
    }
}

// Holds on Daywear go 2, 1, 0: both rigs wear it, the wardrobe changes to swimwear, the stage is
// destroyed. The pixels must outlast the first release, since the other pager still draws with
// them.
TEST_F(SkeletonPagingTest, TwoPagersOfOneFolderShareThePagesTheyBothUse) {
    auto* stage = Anna();
    auto* wardrobe = Anna();
    auto* stagePager = stage->Owner().AddComponent<SkeletonTextureOptimizer>();
    auto* wardrobePager = wardrobe->Owner().AddComponent<SkeletonTextureOptimizer>();
    stagePager->Init(stage, kAnnaPages);
    wardrobePager->Init(wardrobe, kAnnaPages);
    Wear(*stage, {"normal", "daywear"});
    Wear(*wardrobe, {"normal", "daywear"});
    engine.StepFrame();
    EXPECT_EQ(SkeletonPageTable::HoldersOf(kAnnaPages + "/Daywear"), 2);

    Wear(*wardrobe, {"normal", "swimwear"});
    engine.StepFrame();
    EXPECT_TRUE(Alive(stagePager->loadedTextures.at("anna_Daywear (Instance)")->textureData))
        << "the wardrobe's release leaves the stage's page";
    EXPECT_EQ(SkeletonPageTable::HoldersOf(kAnnaPages + "/Daywear"), 1);

    engine::Destroy(&stage->Owner());
    engine.StepFrame();
    EXPECT_EQ(SkeletonPageTable::HoldersOf(kAnnaPages + "/Daywear"), 0);
    EXPECT_EQ(SkeletonPageTable::HoldersOf(kAnnaPages + "/Body"), 1) << "the wardrobe's own hold stays";
}

TEST_F(SkeletonPagingTest, AMissingPageShowsBlackFirstAndNothingOnceReleased) {
    auto black = engine::ui::Picture::Black();
    {
        // With an empty base the page name is "Ghost", joined to the folder by a slash. The
        // constructor loads at once, and a page that cannot be found gets the black picture.
        TextureCached ghost("Ghost (Instance)", "Books/none", "");
        EXPECT_EQ(ghost.textureName, "Books/none/Ghost");
        ASSERT_TRUE(ghost.textureData);
        EXPECT_EQ(ghost.textureData->handle, black->handle);
        ghost.Release();
        EXPECT_TRUE(Alive(black)) << "the shared black picture is never unloaded";
        // The reload finds nothing again, yet the record is marked referenced: the flag tells that
        // the page is wanted, not that a picture is there.
        ghost.Reuse();
        EXPECT_TRUE(ghost.referenced);
        EXPECT_FALSE(ghost.textureData) << "no black stand-in on a reload";
    }
    engine::ui::Picture::Unload(black);
    EXPECT_TRUE(Alive(black));
}

TEST_F(SkeletonPagingTest, TheUiPagerLoadsPagesOnFirstUseAndLetsThemGoOnlyWithItself) {
    auto* object = engine::GameObject::Create("Curtain", layer);
    auto* pager = object->AddComponent<SkeletonGraphicTextureOptimizer>();
    pager->texturePath = "Core/ScreenLoaderRig/SP";
    auto* graphic = object->AddComponent<skeleton::SkeletonGraphicMultiObject>();
    // Graphic and pager point at each other: the graphic reports its renderers through
    // textureCallback, the pager knows which graphic it serves. Both links must stand before
    // Initialize, which already brings the pages in without a frame being stepped.
    graphic->textureCallback = pager;
    pager->skeletonGraphic = graphic;

    // This renderer belongs to no graphic, and the null third argument is the absent sub-mesh
    // material. loadedTextures stays unset until a real callback comes.
    skeleton::CanvasRenderer loose;
    pager->OnTextureUpdate(loose, graphic->material, nullptr);
    EXPECT_FALSE(pager->loadedTextures) << "a callback without a sub-mesh material is ignored";

    graphic->skeletonDataAsset = "Core/ScreenLoaderRig/Curtain";
    graphic->loadPages = false;
    ASSERT_TRUE(graphic->Initialize());
    ASSERT_TRUE(pager->loadedTextures);
    EXPECT_EQ(pager->atlasBaseName, "Curtain_");
    const std::string page = "Core/ScreenLoaderRig/SP/Main";
    EXPECT_EQ(SkeletonPageTable::HoldersOf(page), 1);
    for (auto* renderer : graphic->CanvasRenderers()) {
        EXPECT_TRUE(renderer->GetMaterial().mainTexture);
        EXPECT_EQ(renderer->GetMaterial().name, graphic->material.name);
    }
    EXPECT_FALSE(graphic->PageMaterial(0).mainTexture) << "the graphic loaded nothing itself";
    // Further frames must not add holds for a page already loaded, or the count would not drop to
    // 0 with the object.
    engine.StepFrames(3);
    EXPECT_EQ(SkeletonPageTable::HoldersOf(page), 1);
    engine::Destroy(object);
    engine.StepFrame();
    EXPECT_EQ(SkeletonPageTable::HoldersOf(page), 0);
}

}  // namespace
}  // namespace gametest
