/*
 * Plays LoopAnimation on OnEnable and again on Start, both through Restart, and remembers the name
 * so that a repeated request does not begin the loop anew.
 */
#include "game/avatars/SkeletonLoopAnim.h"

#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<SkeletonLoopAnim> registration("SkeletonLoopAnim");

void SkeletonLoopAnim::Describe(engine::ComponentType<SkeletonLoopAnim>& type) {
    type.Field("loopTrack", &SkeletonLoopAnim::loopTrack)
        .Field("timeScale", &SkeletonLoopAnim::timeScale)
        .Field("LoopAnimation", &SkeletonLoopAnim::LoopAnimation)
        .Field("playOnStart", &SkeletonLoopAnim::playOnStart)
        .Field("skeletonMultiObject", &SkeletonLoopAnim::skeletonMultiObject);
}

void SkeletonLoopAnim::OnEnable() {
    Restart();
}

void SkeletonLoopAnim::Start() {
    Restart();
}

void SkeletonLoopAnim::Restart() {
    // Forgetting the name first is needed, or PlayAnim would refuse the same animation. An empty
    // LoopAnimation then equals the empty playingNow, and nothing is asked of the graphic.
    playingNow.clear();
    if (playOnStart) PlayAnim(LoopAnimation);
}

bool SkeletonLoopAnim::PlayAnim(std::string_view name) {
    if (!skeletonMultiObject) skeletonMultiObject = GetComponent<skeleton::SkeletonGraphicMultiObject>();
    skeleton::SkeletonGraphicMultiObject* graphic = skeletonMultiObject.Get();
    if (!graphic || !graphic->GetAnimationState() || name == playingNow) return false;
    auto entry = graphic->SetAnimation(loopTrack, name, true);
    if (!entry) return true;  // no such animation: asked all the same
    if (entry.value()) {
        entry.value()->timeScale = timeScale;
        playingNow = std::string(name);
    } else {
        // No track entry came back, so the name is cleared and a later call may ask again.
        playingNow.clear();
    }
    return true;
}
