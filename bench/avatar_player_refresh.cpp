// The player's avatar redrawing a full look on the sample rig, as the wardrobe does after
// every choice: the hidden-part lists searched, every part's skin combined with the scene's
// overlay, the skeleton posed and its mesh rebuilt.
#include <benchmark/benchmark.h>

#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "game/avatars/AvatarPlayer.h"
#include "game/avatars/SceneSkinManager.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// Sets up the avatar object with its rig as a child, gives it a value for twelve parts and a
// dress, then adds two hidden-part lists and an overlay. Only the repeated RefreshSkin call and a
// read of the rig's mesh are timed. The look never changes between passes, so each one redraws the
// same full set of parts.
void BM_PlayerRefreshSkinFullLook(benchmark::State& state) {
    engine::testing::TestEngine engine{MARIVANE_RESOURCE_ROOT};
    auto* stage = engine::GameObject::Create("Stage");
    stage->AddComponent<engine::ui::Canvas>();
    auto* object = engine::GameObject::Create("Avatar_Player", stage);
    auto* rig = engine::GameObject::Create("Rig", object)->AddComponent<skeleton::SkeletonAnimation>();
    rig->skeletonDataAsset = "Books/BooksData/marivane_1/Avatars/Rigset/Player/Player";
    rig->loadPages = false;
    auto* player = object->AddComponent<AvatarPlayer>();
    player->key = "Player";
    // SkipWithError only marks the run as failed; the return is what keeps the rest from using a
    // rig that did not load.
    if (!rig->Initialize()) {
        state.SkipWithError("no player rig");
        return;
    }
    using P = SkinPartID;
    const std::pair<SkinPartID, const char*> look[] = {
        {P::skin, "tan"},
        {P::hair, "hair 2 red"},
        {P::eyebrow, "eyebrow 2 red"},
        {P::eyes, "eye 3 tan"},
        {P::iris, "iris 2"},
        {P::nose, "nose 2 tan"},
        {P::mouth, "mouth tan 2_1"},
        {P::shoes, "3"},
        {P::earring, "2"},
        {P::necklace, "1"},
        {P::bracelet, "1"},
        {P::partywearprop, "1"},
    };
    for (const auto& [part, value] : look) player->SyncSingle(part, value);
    player->SetDress(AvatarDress::PARTYWEAR, "2");
    // Neither key names something chosen above: the dress is partywear 2, not swimwear 4, and the
    // hair is 2 red, not 3 red.
    player->refAvatarConfigs.propsHiddenParts = {{"swimwear.4", {"necklace"}},
                                                 {"hair/hair 3 red", {"earring"}}};
    SceneSkinManager::SetOverlay("Player", "overlay", "overlay/blindfold");
    for (auto _ : state) {
        player->RefreshSkin(false);
        // Passing the mesh pointer out keeps the compiler from treating the rebuilt result as
        // unused.
        benchmark::DoNotOptimize(rig->SubMeshes().data());
    }
}
BENCHMARK(BM_PlayerRefreshSkinFullLook);

}  // namespace
