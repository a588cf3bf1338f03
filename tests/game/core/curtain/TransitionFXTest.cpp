// The in-scene fade: raised over everything, black on request, lowered with a short exit;
// every Start paired with one Stop leaves nothing behind.
#include <gtest/gtest.h>

#include "GameTest.h"
#include "engine/ui/Image.h"
#include "game/core/curtain/TransitionFX.h"

namespace {

int Overlays() {
    int count = 0;
    for (auto* overlay : engine::FindObjectsOfType<TransitionFX>())
        count += overlay->Name() == TransitionFX::runtimeName;
    return count;
}

engine::Color Cover(const TransitionFX& overlay) {
    return overlay.Owner().GetComponentInChildren<engine::ui::Image>()->color;
}

}  // namespace

class TransitionFXTest : public GameTest {
protected:
    void SetUp() override {
        StartIn("1_Launch");
        engine.StepFrame();
    }
};

TEST_F(TransitionFXTest, StartRaisesAnOverlayInTheTemplatesColourOrBlack) {
    TransitionFX::Start(0);
    TransitionFX* overlay = TransitionFX::Find();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->anim->CurrentState(), "FX-0-In");
    EXPECT_EQ(Cover(*overlay), *engine::ParseHexColor("#FFF4F8"));
    TransitionFX::Stop();
    engine.StepSeconds(0.5);

    TransitionFX::Start(1);
    EXPECT_EQ(Cover(*TransitionFX::Find()), (engine::Color{0, 0, 0, 1}));
}

TEST_F(TransitionFXTest, StopRightAfterStartStillPlaysTheExitBeforeRemoval) {
    TransitionFX::Stop();  // none up: nothing happens
    TransitionFX::Start(0);
    TransitionFX::Stop();
    const engine::Ref<TransitionFX> overlay = TransitionFX::Find();
    engine.StepSeconds(TransitionFX::LeaveSeconds - 0.05);
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->anim->CurrentState(), "FX-0-Out");
    engine.StepSeconds(0.1);
    EXPECT_FALSE(overlay);
    EXPECT_EQ(TransitionFX::Find(), nullptr);
}

TEST_F(TransitionFXTest, EachStopTakesDownOneOverlay) {
    TransitionFX::Start(0);
    TransitionFX::Start(0);
    TransitionFX::Stop();
    engine.StepSeconds(0.5);
    EXPECT_EQ(Overlays(), 1);

    TransitionFX::Start(1);
    TransitionFX::Stop();
    TransitionFX::Stop();  // in the same frame: the second takes the other overlay
    engine.StepSeconds(0.5);
    EXPECT_EQ(Overlays(), 0);
}
