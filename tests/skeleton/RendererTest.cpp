/*
 * Builds rigs under a canvas in a test engine and checks the sub-meshes, materials, draw commands
 * and pixels they produce. A renderer is configured through its fields, then initialised, and
 * after that either the engine's frame or a direct UpdateSkeleton call rebuilds its mesh.
 * Sub-meshes follow the slots' draw order and split where the atlas page changes, which is where
 * the expected counts come from. SkeletonAnimation is checked through its page materials, and
 * SkeletonGraphicMultiObject through the canvas renderers it keeps for its sub-meshes, with a
 * recording callback choosing their material in one test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"
#include "skeleton/SkeletonAnimation.h"
#include "skeleton/SkeletonGraphicMultiObject.h"
#include "support/FixtureRig.h"

namespace skeletontest {
namespace {

class RendererTest : public ::testing::Test {
protected:
    // Comes before the layer because members are initialised in order and the layer's objects are
    // created while the engine is running.
    engine::testing::TestEngine engine{FixtureFolder()};
    engine::GameObject* layer = [] {
        auto* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::ui::Canvas>();
        return root;
    }();

    // Makes a rig of either renderer type under the canvas. The fields are set before Initialize,
    // which reads them; with loadPages false the page materials are left without textures. A
    // failed Initialize is recorded but the rig is still returned.
    template <class R>
    R* Renderer(bool loadPages = true) {
        auto* rig = engine::GameObject::Create("Rig", layer)->AddComponent<R>();
        rig->skeletonDataAsset = "Rig/Fixture";
        rig->loadPages = loadPages;
        EXPECT_TRUE(rig->Initialize());
        return rig;
    }

    // The page index of each sub-mesh in draw order, so a page may appear more than once.
    static std::vector<int> Pages(const skeleton::SkeletonRenderer& rig) {
        std::vector<int> pages;
        for (const auto& sub : rig.SubMeshes()) pages.push_back(sub.page);
        return pages;
    }
    // Counts triangle commands across the whole last frame, so other rigs on the canvas are
    // included and a frame must have been stepped first.
    static int DrawnTriangleBatches() {
        const auto& commands = engine::ui::Display::LastFrame().Commands();
        return static_cast<int>(std::count_if(commands.begin(), commands.end(), [](const auto& c) {
            return std::holds_alternative<engine::draw::TrianglesCommand>(c);
        }));
    }
};

TEST_F(RendererTest, TheStageRendererBuildsOnceAndSplitsSubMeshesByPage) {
    auto* rig = Renderer<skeleton::SkeletonAnimation>();
    skeleton::Skeleton* built = rig->GetSkeleton();
    // A second plain call succeeds without rebuilding, so pointers taken from the rig stay good.
    EXPECT_TRUE(rig->Initialize());
    EXPECT_EQ(rig->GetSkeleton(), built) << "never over a built skeleton";
    EXPECT_EQ(Pages(*rig), (std::vector<int>{0, 1, 0}));  // back and mouth on A, the arm on B between
    auto materials = rig->DV_GetMaterials();
    // Three sub-meshes but two materials: there is one per page, and the back and the mouth share
    // page A's.
    ASSERT_EQ(materials.size(), 2u);
    EXPECT_EQ(materials[0]->name, "Fixture_A (Instance)");
    EXPECT_EQ(materials[1]->name, "Fixture_B (Instance)");
    EXPECT_EQ(materials[0]->shader, skeleton::kSkeletonShader);
    EXPECT_TRUE(materials[0]->mainTexture) << "it loads its own pages";
    engine.StepFrame();
    EXPECT_EQ(DrawnTriangleBatches(), 3);
    // Passing true forces a rebuild, after which GetSkeleton gives a different object from before.
    EXPECT_TRUE(rig->Initialize(true));
    EXPECT_NE(rig->GetSkeleton(), built);
}

TEST_F(RendererTest, AnUprightRegionDrawsItsPictureOverItsWholeRectangle) {
    auto* rig = Renderer<skeleton::SkeletonAnimation>();
    (void)rig;
    engine.StepFrame();
    const engine::draw::Image frame = engine.Snapshot();
    // The back (200 x 100 rig units above the origin, at the canvas's middle) is page A's green.
    for (auto [x, y] : {std::pair{450, 950}, {630, 950}, {450, 870}, {630, 870}}) {
        // The rectangle spans x 440 to 640 and y 860 to 960, so these points lie 10 pixels inside
        // its corners. A picture covering just part of the rectangle could still look right in the
        // middle.
        const auto pixel = frame.Pixel(x, y);
        EXPECT_NEAR(pixel[0], 40, 3) << x << "," << y;
        EXPECT_NEAR(pixel[1], 160, 3) << x << "," << y;
    }
}

TEST_F(RendererTest, ListenersSeeEveryFrameAndAPageTheySetDrawsInThatFrame) {
    auto* rig = Renderer<skeleton::SkeletonAnimation>(false);
    for (auto* material : rig->DV_GetMaterials()) EXPECT_FALSE(material->mainTexture);
    int raised = 0;
    auto page = engine::ui::Picture::Black();
    // The rig was initialised before this, so the count covers the stepped frame alone. The
    // listener runs after the mesh is rebuilt and before it is drawn, which is why a page set here
    // appears in the same frame.
    rig->OnMeshAndMaterialsUpdated.Subscribe([&] {
        ++raised;
        for (auto* material : rig->DV_GetMaterials()) material->mainTexture = page;
    });
    engine.StepFrame();
    EXPECT_EQ(raised, 1);
    const auto& commands = engine::ui::Display::LastFrame().Commands();
    for (const auto& command : commands) {
        if (auto* triangles = std::get_if<engine::draw::TrianglesCommand>(&command)) {
            EXPECT_EQ(triangles->picture, page->handle);
        }
    }
}

TEST_F(RendererTest, ASetSkinAndAnimationShowInTheNextRebuild) {
    auto* rig = Renderer<skeleton::SkeletonAnimation>();
    EXPECT_FALSE(rig->SetAnimation(0, "missing", true));
    ASSERT_TRUE(rig->SetAnimation(0, "hide", true));
    // Rebuilds at once without moving time, so no engine frame is needed to see the change.
    rig->UpdateSkeleton(0);
    // "hide" empties the mouth slot, so the last sub-mesh on page A goes and 0, 1, 0 becomes 0, 1.
    EXPECT_EQ(Pages(*rig), (std::vector<int>{0, 1}));
    skeleton::SkeletonAnimation unbuilt;
    // Before Initialize the call succeeds but holds a null entry, so a caller has to check the
    // entry as well as the result.
    auto none = unbuilt.SetAnimation(0, "hide", true);
    ASSERT_TRUE(none);
    EXPECT_EQ(none.value(), nullptr) << "nothing built yet: no entry";
}

TEST_F(RendererTest, TheSortingOrderIsALayerOfItsOwn) {
    auto* rig = Renderer<skeleton::SkeletonAnimation>();
    rig->SetSortingOrder(7);
    EXPECT_EQ(rig->SortingOrder(), 7);
    // The order is carried by a canvas on the rig's own object, set to override the sorting of the
    // one above it.
    EXPECT_TRUE(rig->Owner().GetComponent<engine::ui::Canvas>()->overrideSorting);
}

// Notes which page material each call was given, then draws with the graphic's material and a
// black picture. It stands in for code that supplies its own pages.
class RecordingCallback : public skeleton::SkeletonTextureCallback {
public:
    std::vector<std::string> seen;
    void OnTextureUpdate(skeleton::CanvasRenderer& renderer, const engine::Material& graphic,
                         engine::Material* subMesh) override {
        seen.push_back(subMesh ? subMesh->name : "(none)");
        // The graphic's material arrives as const and is shared, so a copy is changed and handed
        // to this one renderer.
        engine::Material drawn = graphic;
        drawn.mainTexture = engine::ui::Picture::Black();
        renderer.SetMaterial(drawn);
    }
};

TEST_F(RendererTest, TheMultiObjectGraphicDrawsACanvasRendererPerSubMeshThroughItsCallback) {
    auto* rig = Renderer<skeleton::SkeletonGraphicMultiObject>();
    auto renderers = rig->CanvasRenderers();
    ASSERT_EQ(renderers.size(), 3u);
    for (auto* renderer : renderers) {
        EXPECT_EQ(renderer->MaterialCount(), 1);
        // Each renderer draws with the graphic's material and not the page's own; the page gives
        // it just the texture.
        EXPECT_EQ(renderer->GetMaterial().name, "SkeletonGraphicDefault");
        EXPECT_TRUE(renderer->GetMaterial().mainTexture) << "the sub-mesh's page, on the graphic's material";
    }

    // Set up by hand because the callback has to be in place before Initialize, which already
    // calls it.
    auto* paged =
        engine::GameObject::Create("Paged", layer)->AddComponent<skeleton::SkeletonGraphicMultiObject>();
    auto* callback = paged->Owner().AddComponent<RecordingCallback>();
    paged->textureCallback = callback;
    paged->skeletonDataAsset = "Rig/Fixture";
    ASSERT_TRUE(paged->Initialize());
    // One call for each sub-mesh in draw order, so page A's material is seen twice.
    EXPECT_EQ(callback->seen, (std::vector<std::string>{"Fixture_A (Instance)", "Fixture_B (Instance)",
                                                        "Fixture_A (Instance)"}));
    EXPECT_FALSE(paged->PageMaterial(0).mainTexture) << "with a callback the graphic loads no page";
    ASSERT_TRUE(paged->SetAnimation(0, "hide", true));
    paged->UpdateSkeleton(0);
    // The rebuild needs two renderers where there were three, and the list leaves out the one not
    // in use.
    EXPECT_EQ(paged->CanvasRenderers().size(), 2u) << "the spare renderer is hidden";
    engine.StepFrame();
    // The first rig is still on the canvas with its 3 sub-meshes, and the paged one adds the 2 it
    // has left.
    EXPECT_EQ(DrawnTriangleBatches(), 3 + 2);
}

}  // namespace
}  // namespace skeletontest
