#pragma once
// ParticleEmitter: a small 2D particle effect as plain data. Playing emits a burst at
// once and then `rate` particles a second for `duration` seconds (over again when
// looping); each particle flies from the emitter's pivot at a random speed and angle
// within the spread, falls with gravity, and fades from its start size and colour to
// its end ones over a random lifetime. The emitter advances in the animation step
// (Engine.h) by the scaled frame time; the UI layer draws Particles() relative to the
// emitter's rectangle, with `picture` (a resource path; "" for a plain square),
// tinted by each particle's colour.
//
// It has stopped once it emits no more (its duration is over, or Stop) and its last
// particle has gone; with destroyWhenStopped it then destroys its object:
//   auto* stars = engine::Instantiate(*starsTemplate, particlesRoot);   // plays when enabled
//   stars->GetComponent<engine::ParticleEmitter>()->destroyWhenStopped = true;
// Switching the object off stops it and clears its particles.
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/internal/StepSubscription.h"
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/templates/Describe.h"

namespace engine {

struct Particle {
    Vector2 position;  // reference pixels from the emitter's pivot, along anchoredPosition's axes
    Vector2 velocity;  // reference pixels a second
    float age = 0;
    float lifetime = 1;
    float size = 0;  // edge length in reference pixels, now
    Color color;     // now
};

class ParticleEmitter : public Component {
public:
    // Template fields, under these names.
    std::string picture;
    bool playOnEnable = true;
    float duration = 1;  // seconds of emitting
    bool looping = false;
    int burst = 10;  // particles at the start of each pass
    float rate = 0;  // particles a second while emitting
    int maxParticles = 100;
    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 100, speedMax = 200;
    float direction = 90;  // degrees: 0 along +x, 90 along +y
    float spread = 360;    // degrees around `direction`
    Vector2 gravity;       // reference pixels a second, each second
    float sizeStart = 20, sizeEnd = 0;
    Color colorStart{1, 1, 1, 1}, colorEnd{1, 1, 1, 0};
    bool destroyWhenStopped = false;
    int seed = 0;  // 0: different particles every play; otherwise the same every time

    void Play();  // from the start, keeping live particles
    void Stop();  // emits no more; the live particles run out
    bool IsEmitting() const { return emitting_; }
    bool IsPlaying() const { return emitting_ || !particles_.empty(); }
    std::span<const Particle> Particles() const { return particles_; }

    static void Describe(ComponentType<ParticleEmitter>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Step();
    void Emit(int count);
    float Random(float low, float high);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool played_ = false;  // played since it last stopped
    double emitted_ = 0;   // seconds into the current pass
    double owed_ = 0;      // particles the rate has earned but not yet emitted
    std::mt19937 random_;
    anim::detail::StepSubscription step_;
};

}  // namespace engine
