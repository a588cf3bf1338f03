#pragma once
// ScreenLoader: the scene curtain. Every change of scene after the launch goes through
// Open: the curtain (template "Core/ScreenLoader", a layer above everything) plays "in"
// over the old scene, loads the new one timeIn seconds later while the screen is covered,
// survives that change, and plays "out" at the end of the frame in which the load was
// asked for, or, with manualFadeOut, when the new scene calls FadeOut because it is
// ready. It destroys itself timeOut seconds after "out" starts. An Open while a curtain is
// up replaces it with one that shows "still" and loads at once. Delays are game time.
// The curtain's drawing is an animator, a rig graphic (drapes that close in "in" and open
// in "out", at speedIn and speedOut), or both.
//   ScreenLoader::Open("2_MyLibrary", false);
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "skeleton/SkeletonGraphicMultiObject.h"

class ScreenLoader : public engine::Component {
public:
    static constexpr std::string_view TemplatePath = "Core/ScreenLoader";
    static constexpr std::string_view ObjectName = "ScreenLoader";

    // Template fields.
    float timeIn = 2;       // from the start of "in" to the scene load
    float timeOut = 2;      // from the start of "out" to the curtain's removal
    float speedIn = 2;      // time scale of the rig's "in"
    float speedOut = 0.5f;  // time scale of the rig's "out"
    engine::Ref<skeleton::SkeletonGraphicMultiObject> curtainSkeleton;  // animations "in" and "out"
    engine::Ref<engine::Animator> anim;                                 // states "in", "out" and "still"

    std::string sceneName;
    bool manualFadeOut = false;

    static void Open(const std::string& newScreen, bool manualFadeOut);
    static void FadeOut();          // lifts the curtain in the scene, if any
    static ScreenLoader* IsOpen();  // the active curtain, by its object name

    static void Describe(engine::ComponentType<ScreenLoader>& type);

private:
    void PlayAnim(std::string_view name);
    void PlayRig(std::string_view name, float speed);
    void OnFinishIn();  // covered: load the scene
    void OnFinishExit();
    engine::Routine IFadeOut();
};
