// Rigs arrive in downloaded packages: any text must give a rig or a failure, and any rig
// must pose with every skin and play every animation on several tracks without harm.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "skeleton/AnimationState.h"
#include "skeleton/Skeleton.h"
#include "skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto parsed = skeleton::SkeletonData::Parse(text);
    if (!parsed) return 0;
    auto rig = std::make_shared<const skeleton::SkeletonData>(std::move(parsed).value());
    skeleton::Skeleton skeleton(rig);
    skeleton::AnimationState state(rig);
    int track = 0;
    for (const auto& animation : rig->animations) {
        auto entry = state.SetAnimation(track % 3, animation.name, track % 2 == 0);
        if (entry && entry.value()) entry.value()->mixDuration = 0.2f;
        ++track;
    }
    for (const auto& skin : rig->skins) {
        skeleton.SetSkin(skin.Name());
        for (float step : {0.0f, 0.1f, 0.7f, 3.0f}) {
            state.Update(step);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            for (std::size_t slot = 0; slot < rig->slots.size(); ++slot)
                (void)skeleton.AttachmentOf(static_cast<int>(slot));
        }
    }
    state.ClearTracks();
    return 0;
}
