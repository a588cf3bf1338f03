#pragma once
// SkeletonLoopAnim: loops one animation on a multi-object rig graphic (a curtain's beating
// heart, a screen's idle rig). It starts again whenever its object becomes active.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "skeleton/SkeletonGraphicMultiObject.h"

class SkeletonLoopAnim : public engine::Component {
public:
    int loopTrack = 2;
    float timeScale = 1;
    std::string LoopAnimation;  // set on the object
    std::string playingNow;     // empty: nothing
    bool playOnStart = true;
    engine::Ref<skeleton::SkeletonGraphicMultiObject> skeletonMultiObject;  // else the one on this object

    // Loops `name` on loopTrack. False without a built graphic or when it already plays it;
    // true once asked of the graphic (even when it has no such animation).
    bool PlayAnim(std::string_view name);

    static void Describe(engine::ComponentType<SkeletonLoopAnim>& type);

protected:
    void OnEnable() override;
    void Start() override;

private:
    void Restart();
};
