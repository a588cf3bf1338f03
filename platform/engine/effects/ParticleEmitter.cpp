/*
 * Turns the emitter's plain fields into a moving list of particles. Enabling it subscribes Step
 * and may call Play, which reseeds, zeroes the pass counters and emits a burst. Each Step then
 * ages and moves the live particles, drops the dead ones, and only after that emits what the rate
 * has earned and ends or restarts the pass. emitting_ covers the emission alone, while played_
 * lasts until the final particle has gone, so that the end is handled once per play.
 */
#include "engine/effects/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Ref.h"
#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

const ComponentRegistration<ParticleEmitter> registration("ParticleEmitter");

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

void ParticleEmitter::Describe(ComponentType<ParticleEmitter>& type) {
    type.Field("picture", &ParticleEmitter::picture)
        .Field("playOnEnable", &ParticleEmitter::playOnEnable)
        .Field("duration", &ParticleEmitter::duration)
        .Field("looping", &ParticleEmitter::looping)
        .Field("burst", &ParticleEmitter::burst)
        .Field("rate", &ParticleEmitter::rate)
        .Field("maxParticles", &ParticleEmitter::maxParticles)
        .Field("lifetimeMin", &ParticleEmitter::lifetimeMin)
        .Field("lifetimeMax", &ParticleEmitter::lifetimeMax)
        .Field("speedMin", &ParticleEmitter::speedMin)
        .Field("speedMax", &ParticleEmitter::speedMax)
        .Field("direction", &ParticleEmitter::direction)
        .Field("spread", &ParticleEmitter::spread)
        .Field("gravity", &ParticleEmitter::gravity)
        .Field("sizeStart", &ParticleEmitter::sizeStart)
        .Field("sizeEnd", &ParticleEmitter::sizeEnd)
        .Field("colorStart", &ParticleEmitter::colorStart)
        .Field("colorEnd", &ParticleEmitter::colorEnd)
        .Field("destroyWhenStopped", &ParticleEmitter::destroyWhenStopped)
        .Field("seed", &ParticleEmitter::seed);
}

void ParticleEmitter::OnEnable() {
    step_.Start([self = Ref<ParticleEmitter>(this)] {
        if (self) self->Step();
    });
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    step_.Stop();
    emitting_ = false;
    // Cleared here too, so that switching off does not count as a finished play and destroy the
    // object.
    played_ = false;
    particles_.clear();
}

void ParticleEmitter::Play() {
    // Reseeding on each play makes a nonzero seed repeat the same draws.
    random_.seed(seed != 0 ? static_cast<std::uint32_t>(seed) : std::random_device{}());
    emitting_ = true;
    played_ = true;
    emitted_ = 0;
    owed_ = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() {
    emitting_ = false;
}

float ParticleEmitter::Random(float low, float high) {
    // Equal or reversed bounds give low, since the distribution needs low <= high.
    if (!(high > low)) return low;
    return std::uniform_real_distribution<float>(low, high)(random_);
}

// Particles beyond maxParticles are dropped, not postponed. With 95 alive of 100, a burst of 10
// adds 5.
void ParticleEmitter::Emit(int count) {
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    for (int i = 0; i < std::min(count, room); ++i) {
        const float angle = (direction + Random(-spread / 2, spread / 2)) * std::numbers::pi_v<float> / 180;
        const float speed = Random(speedMin, speedMax);
        Particle p;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Kept above zero because Step divides by it.
        p.lifetime = std::max(Random(lifetimeMin, lifetimeMax), 1e-3f);
        p.size = sizeStart;
        p.color = colorStart;
        particles_.push_back(p);
    }
}

void ParticleEmitter::Step() {
    const float dt = Time::DeltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so gravity already counts in this step's move.
        p.velocity = {p.velocity.x + gravity.x * dt, p.velocity.y + gravity.y * dt};
        p.position = {p.position.x + p.velocity.x * dt, p.position.y + p.velocity.y * dt};
        const float t = std::min(p.age / p.lifetime, 1.0f);
        p.size = Mix(sizeStart, sizeEnd, t);
        p.color = {Mix(colorStart.r, colorEnd.r, t), Mix(colorStart.g, colorEnd.g, t),
                   Mix(colorStart.b, colorEnd.b, t), Mix(colorStart.a, colorEnd.a, t)};
    }
    // Erasing before emission frees room under maxParticles, and new particles stay at age 0 until
    // the next step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        emitted_ += dt;
        const bool passOver = emitted_ >= duration;
        // The rate's particles up to the end of the pass, no further.
        owed_ += rate * (dt - (passOver ? emitted_ - duration : 0));
        // Only whole particles are emitted and the fraction is carried over: at rate 30 and dt
        // 0.016, owed_ goes 0.48, 0.96, 1.44, which emits one and keeps 0.44.
        const int due = static_cast<int>(owed_);
        owed_ -= due;
        Emit(due);
        if (passOver && looping) {
            // The overshoot counts towards the new pass: with duration 1, 1.01 becomes 0.01. A
            // zero duration would make fmod return NaN.
            emitted_ = duration > 0 ? std::fmod(emitted_, static_cast<double>(duration)) : 0;
            Emit(burst);
        } else if (passOver) {
            emitting_ = false;
        }
    }
    if (played_ && !IsPlaying()) {
        played_ = false;
        if (destroyWhenStopped) Destroy(&Owner());
    }
}

}  // namespace engine
