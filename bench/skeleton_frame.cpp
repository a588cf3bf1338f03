// The player's rig in a full look: one frame of it (advancing the tracks, posing the
// skeleton and building the triangles of every slot), and assembling a look from twenty
// part skins as the avatar does on every refresh.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/testing/TestEngine.h"
#include "engine/ui/Canvas.h"
#include "skeleton/SkeletonAnimation.h"

namespace {

// Holds the part skins from which PlayerRig::Combined assembles a look, taking them from the
// front. The frame benchmark sets a look of the first 13 once and then times only the rig's update
// and mesh. The other benchmark times the assembly itself, with all 20 names, and setting the
// result on the skeleton.
const std::vector<std::string> kLook = {
    "skin/tan",
    "hair/hair 2 red",
    "eyebrow/eyebrow 2 red",
    "eyes/eye 3 tan",
    "iris/iris 2",
    "nose/nose 2 tan",
    "mouth/mouth tan 2_1",
    "partywear/partywear2",
    "shoes/footwear3",
    "earring/earring2",
    "necklace/necklace1",
    "bracelet/bracelet1",
    "overlay/blindfold",
    "steam",
    "skin/dark",
    "hair/hair 3 blonde",
    "eyes/eye 1 dark",
    "mouth/mouth dark 1_2",
    "daywear/daywear3",
    "swimwear/swimwear4",
};

// The test engine is a member, so it is running before the constructor body creates objects and
// stays up as long as the rig pointer is used. Initialize may fail, so users check IsValid first.
struct PlayerRig {
    engine::testing::TestEngine engine{MARIVANE_RESOURCE_ROOT};
    skeleton::SkeletonAnimation* rig = nullptr;

    PlayerRig() {
        auto* layer = engine::GameObject::Create("Stage");
        layer->AddComponent<engine::ui::Canvas>();
        rig = engine::GameObject::Create("Player", layer)->AddComponent<skeleton::SkeletonAnimation>();
        rig->skeletonDataAsset = "Books/BooksData/marivane_1/Avatars/Rigset/Player/Player";
        rig->startingAnimation = "idle";
        rig->loadPages = false;
        rig->Initialize();
    }

    // The count must not exceed the 20 names in kLook. A name the rig's data does not have is left
    // out, giving a smaller look and no error.
    std::shared_ptr<skeleton::Skin> Combined(std::size_t parts) const {
        auto look = std::make_shared<skeleton::Skin>("fullSkin");
        for (std::size_t i = 0; i < parts; ++i) {
            if (const skeleton::Skin* skin = rig->DataAsset()->data->FindSkin(kLook[i])) look->AddSkin(*skin);
        }
        return look;
    }
};

void BM_PlayerRigFrame(benchmark::State& state) {
    PlayerRig player;
    if (!player.rig->IsValid()) {
        state.SkipWithError("no player rig");
        return;
    }
    // The first 13 names end with the blindfold overlay; the later ones include second choices for
    // skin, hair, eyes and mouth.
    player.rig->GetSkeleton()->SetSkin(player.Combined(13));
    (void)player.rig->SetAnimation(1, "Expresiones/happy_EX", true);
    for (auto _ : state) {
        // Each pass moves the animation on by a sixtieth of a second, so the poses vary as the
        // tracks play.
        player.rig->UpdateSkeleton(1.0f / 60);
        benchmark::DoNotOptimize(player.rig->SubMeshes().data());
    }
}
BENCHMARK(BM_PlayerRigFrame);

void BM_CombineTwentyPartSkins(benchmark::State& state) {
    PlayerRig player;
    if (!player.rig->IsValid()) {
        state.SkipWithError("no player rig");
        return;
    }
    for (auto _ : state) {
        auto look = player.Combined(kLook.size());
        player.rig->GetSkeleton()->SetSkin(look);
        // The slots are reset after the new skin is set, and that reset is part of the measured
        // time.
        player.rig->GetSkeleton()->SetSlotsToSetupPose();
        benchmark::DoNotOptimize(look.get());
    }
}
BENCHMARK(BM_CombineTwentyPartSkins);

}  // namespace
