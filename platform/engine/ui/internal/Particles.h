#pragma once
// Drawing a particle emitter's live particles (effects/ParticleEmitter.h): squares of each
// particle's size and colour around its position from the emitter's pivot, or the
// emitter's picture tinted so. They scale with the emitter's object and take no taps.
#include "engine/draw/DrawList.h"
#include "engine/effects/ParticleEmitter.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {

void DrawParticles(const ParticleEmitter& emitter, const ResolvedRect& rect, float alpha,
                   draw::DrawList& out);

}  // namespace engine::ui
