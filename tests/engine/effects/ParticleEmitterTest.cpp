/*
 * Runs particle emitters in a test engine whose clock moves only when a test steps it, and checks
 * their particles after chosen spans of time. One emitter comes from a fixture prefab that fires a
 * single burst when switched on; another is built in code to emit without end. The spans are
 * picked to fall just before or just after the particles' lifetimes, so changing a lifetime means
 * changing the steps too.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "engine/core/Ref.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/testing/TestEngine.h"

using engine::GameObject;
using engine::Particle;
using engine::ParticleEmitter;

namespace {

class ParticleEmitterTest : public ::testing::Test {
protected:
    engine::testing::TestEngine engine{MARIVANE_TEST_DIR "/effects/fixtures"};
    // Switching the object on comes last and sets off the burst, so callers find the particles
    // there without stepping the engine. Returns null if the prefab cannot be instantiated.
    ParticleEmitter* Stars() {
        GameObject* stars = engine.Instantiate("Effects/Stars");
        if (!stars) return nullptr;
        auto* emitter = stars->GetComponent<ParticleEmitter>();
        stars->SetActive(true);
        return emitter;
    }
};

TEST_F(ParticleEmitterTest, ABurstFliesOutFadesAndIsGoneAfterItsLifetime) {
    ParticleEmitter* emitter = Stars();
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->picture, "Effects/Star");
    ASSERT_EQ(emitter->Particles().size(), 12u) << "the burst comes the moment it plays";
    for (const Particle& p : emitter->Particles()) {
        const float speed = std::hypot(p.velocity.x, p.velocity.y);
        EXPECT_GE(speed, 100 - 1e-3);
        EXPECT_LE(speed, 300 + 1e-3);
        EXPECT_GE(p.velocity.y, std::abs(p.velocity.x) - 1e-3) << "within 45 degrees of straight up";
        EXPECT_GE(p.lifetime, 0.4f);
        EXPECT_LE(p.lifetime, 0.8f);
    }
    // A copy, since stepping the engine changes the particles in place.
    const Particle before = emitter->Particles()[0];
    engine.StepSeconds(0.2);
    const Particle& after = emitter->Particles()[0];
    // Gravity acts on y alone and the particle started at x 0, so x is still velocity times age.
    EXPECT_NEAR(after.position.x, before.velocity.x * after.age, 1e-2);
    EXPECT_LT(after.velocity.y, before.velocity.y) << "gravity pulls it down";
    EXPECT_LT(after.size, 40);
    EXPECT_GT(after.size, 10);
    EXPECT_LT(after.color.a, 1);
    EXPECT_TRUE(emitter->IsPlaying());

    // 0.2 + 0.65 = 0.85 seconds, just past the longest lifetime of 0.8.
    engine.StepSeconds(0.65);
    EXPECT_TRUE(emitter->Particles().empty());
    EXPECT_FALSE(emitter->IsPlaying());
}

TEST_F(ParticleEmitterTest, DestroysItsObjectOnceItHasStoppedAndItsLastParticleIsGone) {
    ParticleEmitter* emitter = Stars();
    ASSERT_NE(emitter, nullptr);
    emitter->destroyWhenStopped = true;
    // The Ref turns false once the object is destroyed, whereas the plain emitter pointer would
    // dangle; nothing may use it after the last step.
    engine::Ref<GameObject> object(&emitter->Owner());
    engine.StepSeconds(0.55);
    EXPECT_TRUE(object) << "its longest particle still flies";
    engine.StepSeconds(0.3);
    EXPECT_FALSE(object);
}

TEST_F(ParticleEmitterTest, LoopingEmitsForEverUntilStopped) {
    GameObject* object = GameObject::Create("Fountain");
    auto* emitter = object->AddComponent<ParticleEmitter>();
    // Play is called by hand once every field is set, so no particle is made with the default
    // settings.
    emitter->playOnEnable = false;
    emitter->burst = 0;
    emitter->rate = 30;
    emitter->looping = true;
    emitter->lifetimeMin = emitter->lifetimeMax = 0.5f;
    emitter->maxParticles = 1000;
    emitter->destroyWhenStopped = true;
    emitter->Play();
    engine.StepSeconds(3);
    EXPECT_NEAR(static_cast<int>(emitter->Particles().size()), 15, 1) << "30 a second living half a second";
    emitter->maxParticles = 5;
    // 0.6 seconds outlasts the 0.5 second lifetime, so the particles above the new cap have died
    // by then.
    engine.StepSeconds(0.6);
    EXPECT_EQ(emitter->Particles().size(), 5u) << "no more than the cap";
    engine::Ref<GameObject> alive(object);
    // Until now looping kept the object alive although destroyWhenStopped was set. Stopping ends
    // the emission, and the object goes with its last particle.
    emitter->Stop();
    engine.StepSeconds(0.6);
    EXPECT_FALSE(alive);
}

TEST_F(ParticleEmitterTest, TheSameSeedGivesTheSameParticlesAndSwitchingOffClearsThem) {
    ParticleEmitter* first = Stars();
    ParticleEmitter* second = Stars();
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->Particles().size(), second->Particles().size());
    for (std::size_t i = 0; i < first->Particles().size(); ++i) {
        EXPECT_EQ(first->Particles()[i].velocity, second->Particles()[i].velocity);
    }
    first->Owner().SetActive(false);
    EXPECT_TRUE(first->Particles().empty());
    EXPECT_FALSE(first->IsPlaying());
}

}  // namespace
