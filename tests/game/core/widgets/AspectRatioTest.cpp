// Screen classes from the screen's width-to-height ratio, and the layouts chosen by them.
#include <gtest/gtest.h>

#include <cstdio>

#include "WidgetTest.h"
#include "engine/tween/Targets.h"
#include "game/core/hub/App.h"
#include "game/core/widgets/AspectRatioLayout.h"

namespace {

struct ScreenCase {
    int width, height;
    AspectRatio expected;
};

class AspectRatioTest : public WidgetTest {};

}  // namespace

TEST_F(AspectRatioTest, ClassesByWidthOverHeight) {
    // The cases sit on and just beside the limits. 1080/1920 is 0.5625 and still fullHD_916, while
    // 1081/1920 is about 0.563 and falls to Amazon_58. Exactly 0.5 belongs to SuperWide_12.
    // 600/790 is about 0.759 and the widest iPad_34 here; 601/790, about 0.761, has no class. A
    // width or height of zero or less gives none.
    const ScreenCase cases[] = {
        {1080, 1920, AspectRatio::fullHD_916},  // exactly 9:16
        {1081, 1920, AspectRatio::Amazon_58},   // just wider
        {1200, 1920, AspectRatio::Amazon_58},   // 16:10 tablet, exactly 5:8
        {1536, 2048, AspectRatio::iPad_34},     // 3:4 tablet
        {600, 790, AspectRatio::iPad_34},       // exactly 60/79
        {601, 790, AspectRatio::none},
        {1080, 1080, AspectRatio::none},          // square
        {1920, 1080, AspectRatio::none},          // landscape
        {1080, 2160, AspectRatio::SuperWide_12},  // exactly 1:2
        {1170, 2532, AspectRatio::SuperWide_12},  // tall phone
        {1080, 2159, AspectRatio::fullHD_916},    // just wider than 1:2
        {0, 1920, AspectRatio::none},             // no screen to speak of
        {1080, 0, AspectRatio::none},
        {-1080, 1920, AspectRatio::none},
    };
    for (const auto& c : cases) {
        engine.SetScreenSize(c.width, c.height);
        EXPECT_EQ(App::getAspectRatio(), c.expected) << c.width << " x " << c.height;
    }
}

TEST_F(AspectRatioTest, HideSwitchesItsListOffOnItsClassOnly) {
    const char* screen = R"({"components": [{"type": "AspectRatioHide",
                               "fields": {"aspectRatio": "SuperWide_12", "hideList": [{"ref": "Banner"}, {"ref": "Tips"}]}}],
                             "children": [{"name": "Banner"}, {"name": "Tips"}, {"name": "Title"}]})";
    // The size is set before Build because the component acts on the class it finds when it is
    // switched on. 1080 by 1920 is fullHD_916, not the SuperWide_12 it waits for.
    engine.SetScreenSize(1080, 1920);
    engine::GameObject& phone = Build(screen);
    EXPECT_TRUE(phone.FindChild("Banner")->ActiveSelf()) << "another class changes nothing";
    EXPECT_TRUE(phone.FindChild("Tips")->ActiveSelf());

    // 1080/2340 is about 0.46, below one half, so this is SuperWide_12. Title is not in the list
    // and stays on.
    engine.SetScreenSize(1080, 2340);
    engine::GameObject& tall = Build(screen);
    EXPECT_FALSE(tall.FindChild("Banner")->ActiveSelf());
    EXPECT_FALSE(tall.FindChild("Tips")->ActiveSelf());
    EXPECT_TRUE(tall.FindChild("Title")->ActiveSelf());

    engine.SetScreenSize(1080, 1920);
    // Switching the object off and on gives the component another start, now under a class that is
    // not its own. It does not undo the hiding.
    tall.SetActive(false);
    tall.SetActive(true);
    EXPECT_FALSE(tall.FindChild("Banner")->ActiveSelf()) << "never switched back on";
}

TEST_F(AspectRatioTest, HidePassesOverAMissingEntry) {
    engine.SetScreenSize(1536, 2048);  // the default class, iPad_34
    engine::GameObject& screen = *engine::GameObject::Create("Screen");
    engine::GameObject& gone = *engine::GameObject::Create("Gone", &screen);
    engine::GameObject& kept = *engine::GameObject::Create("Kept", &screen);
    // Off while the component is added and filled, so that switching on finds the complete list.
    screen.SetActive(false);
    auto* hide = screen.AddComponent<AspectRatioHide>();
    // The entry to be hidden comes last, behind a destroyed object and a null, so it goes off only
    // if the loop carries on past both.
    hide->hideList = {&gone, nullptr, &kept};
    engine::Destroy(&gone);

    screen.SetActive(true);
    EXPECT_FALSE(kept.ActiveSelf());
}

TEST_F(AspectRatioTest, SelectorCopiesTheLayoutOnItsClass) {
    // Source and target differ in anchors, position, size and scale, so the checks can tell which
    // of these are copied. The %s is the one conversion snprintf fills.
    const char* screen = R"({"components": [{"type": "AspectRatioSelector",
                               "fields": {"src": {"ref": "Tablet"}, "dst": {"ref": "Logo"}, "includeScale": %s}}],
                             "children": [
                               {"name": "Tablet", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "anchoredPosition": [40, -60],
                                                           "sizeDelta": [300, 90], "localScale": [0.8, 0.8, 1]}},
                               {"name": "Logo", "rect": {"anchoredPosition": [0, 400], "sizeDelta": [500, 150]}}]})";
    char withScale[1024], withoutScale[1024];
    std::snprintf(withScale, sizeof withScale, screen, "true");
    std::snprintf(withoutScale, sizeof withoutScale, screen, "false");

    engine.SetScreenSize(1200, 1920);  // another class than the default fullHD_916
    // Held by value, so this is a snapshot of the logo's layout. 1200/1920 is 0.625, which is
    // Amazon_58, and the selector leaves the logo at its own position.
    const engine::RectTransform untouched = Build(withScale).FindChild("Logo")->Rect();
    EXPECT_EQ(untouched.anchoredPosition, (engine::Vector2{0, 400}));

    engine.SetScreenSize(1080, 1920);
    const engine::RectTransform scaled = Build(withScale).FindChild("Logo")->Rect();
    EXPECT_EQ(scaled.anchoredPosition, (engine::Vector2{40, -60}));
    EXPECT_EQ(scaled.sizeDelta, (engine::Vector2{300, 90}));
    EXPECT_EQ(scaled.localScale, (engine::Vector3{0.8f, 0.8f, 1}));
    // The source is anchored at its parent's top left, but the logo keeps its centred anchors. The
    // copied position is therefore measured from the logo's own anchors, not from the source's.
    EXPECT_EQ(scaled.anchorMin, (engine::Vector2{0.5f, 0.5f})) << "anchors stay";

    const engine::RectTransform unscaled = Build(withoutScale).FindChild("Logo")->Rect();
    EXPECT_EQ(unscaled.anchoredPosition, (engine::Vector2{40, -60}));
    // With includeScale off, position and size are still copied and the scale stays 1.
    EXPECT_EQ(unscaled.localScale, (engine::Vector3{1, 1, 1}));

    engine::GameObject& alone = *engine::GameObject::Create("Alone");
    alone.SetActive(false);
    // The screen is still fullHD_916, the selector's default class, so the missing dst is what
    // stops the copy.
    alone.AddComponent<AspectRatioSelector>()->src = &alone;
    alone.SetActive(true);  // without dst: nothing to do
    EXPECT_EQ(alone.Rect(), engine::RectTransform{});
}

TEST_F(AspectRatioTest, RectTransformUtilSetsTheLocalPositionOnceOrEveryFrame) {
    engine.SetScreenSize(1536, 2048);
    engine::GameObject& canvas = NewCanvas();
    // Anchored at the bottom edge: the local position is not the anchored one.
    const char* screen = R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                             "components": [{"type": "RectTransformUtil",
                               "fields": {"aspectRatio": "iPad_34", "src": {"ref": "Bar"}, "runInUpdate": %s}}],
                             "children": [{"name": "Bar", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0],
                                                                   "anchoredPosition": [15, 30], "sizeDelta": [0, 200]}}]})";
    char once[1024], everyFrame[1024];
    std::snprintf(once, sizeof once, screen, "false");
    std::snprintf(everyFrame, sizeof everyFrame, screen, "true");
    // Both copies hang under the same canvas and differ in runInUpdate alone, so the same numbers
    // are expected of both until they are moved.
    engine::GameObject& bar = *Build(once, &canvas).FindChild("Bar");
    engine::GameObject& follower = *Build(everyFrame, &canvas).FindChild("Bar");

    engine.StepFrame();
    // The template names no target, so (0, -195) is the component's own. The bar's anchors are at
    // the bottom, 960 below the pivot, which makes the anchored height -195 + 960 = 765 and
    // replaces the 30 it started with.
    EXPECT_EQ(engine::LocalPosition(bar), (engine::Vector2{0, -195}));
    EXPECT_EQ(engine::LocalPosition(follower), (engine::Vector2{0, -195}));
    EXPECT_EQ(bar.Rect().anchoredPosition, (engine::Vector2{0, 765}))
        << "the anchors lie 960 below the pivot";

    // Both are pushed away by hand: the follower is put back on the next frame, the other stays
    // where it was left.
    bar.Rect().anchoredPosition = {1, 2};
    follower.Rect().anchoredPosition = {1, 2};
    engine.StepFrame();
    EXPECT_EQ(bar.Rect().anchoredPosition, (engine::Vector2{1, 2})) << "once, when it first runs";
    EXPECT_EQ(engine::LocalPosition(follower), (engine::Vector2{0, -195}));

    // The follower checks the class again on each frame, so after the change to fullHD_916 it
    // stops correcting the position.
    engine.SetScreenSize(1080, 1920);
    follower.Rect().anchoredPosition = {1, 2};
    engine.StepFrame();
    EXPECT_EQ(follower.Rect().anchoredPosition, (engine::Vector2{1, 2})) << "another class";
}
