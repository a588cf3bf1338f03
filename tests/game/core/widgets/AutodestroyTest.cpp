// Self-destruction some seconds of game time after being switched on.
#include <gtest/gtest.h>

#include "WidgetTest.h"
#include "engine/core/Ref.h"
#include "game/core/widgets/Autodestroy.h"

namespace {
class AutodestroyTest : public WidgetTest {};
}  // namespace

TEST_F(AutodestroyTest, DestroysItsObjectAfterItsLifeTime) {
    // The Ref turns false once the object is destroyed, so it can be tested where a raw pointer
    // would dangle.
    engine::Ref<engine::GameObject> toast =
        &Build(R"({"components": [{"type": "Autodestroy", "fields": {"lifeTime": 1.5}}],
                                                       "children": [{"name": "Text"}]})");
    engine.StepSeconds(1.4);
    EXPECT_TRUE(toast);
    // 1.4 and 0.2 seconds add up to 1.6, just past the life time of 1.5.
    engine.StepSeconds(0.2);
    EXPECT_FALSE(toast);
}

TEST_F(AutodestroyTest, NoLifeTimeDestroysAtOnce) {
    for (const float lifeTime : {0.0f, -2.0f}) {
        engine::GameObject* spark = engine::GameObject::Create("Spark");
        engine::Ref<engine::GameObject> ref = spark;
        // Off while lifeTime is set, because the value is read on switching on.
        spark->SetActive(false);
        spark->AddComponent<Autodestroy>()->lifeTime = lifeTime;
        spark->SetActive(true);
        // No frame is stepped in between: with zero or a negative time the object is gone when
        // SetActive returns.
        EXPECT_FALSE(ref) << lifeTime;
    }
}

TEST_F(AutodestroyTest, SwitchingOffFirstCancelsAndSwitchingOnCountsAgain) {
    engine::GameObject* hint = engine::GameObject::Create("Hint");
    engine::Ref<engine::GameObject> ref = hint;
    hint->SetActive(false);
    hint->AddComponent<Autodestroy>()->lifeTime = 2;
    hint->SetActive(true);
    engine.StepSeconds(1.5);
    hint->SetActive(false);
    engine.StepSeconds(5);
    EXPECT_TRUE(ref) << "never while switched off";

    hint->SetActive(true);
    // A resumed count would reach 3 seconds here and destroy the hint; a fresh one stands at 1.5
    // of 2, and the 0.6 below takes it to 2.1.
    engine.StepSeconds(1.5);
    EXPECT_TRUE(ref) << "the count starts again";
    engine.StepSeconds(0.6);
    EXPECT_FALSE(ref);
}
