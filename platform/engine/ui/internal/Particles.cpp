/*
 * Draws the particles as axis-aligned quads, one draw command each, in the order the emitter holds
 * them. The object's placement moves each centre and scales its width and height separately, but
 * its turn does not rotate the quad.
 */
#include "engine/ui/internal/Particles.h"

#include <cmath>

#include "engine/ui/Picture.h"

namespace engine::ui {

void DrawParticles(const ParticleEmitter& emitter, const ResolvedRect& rect, float alpha,
                   draw::DrawList& out) {
    const auto particles = emitter.Particles();
    if (particles.empty() || alpha <= 0) return;
    const std::shared_ptr<Picture> picture =
        emitter.picture.empty() ? nullptr : Resources::Load<Picture>(emitter.picture);
    const Placement& p = rect.placement;
    for (const Particle& particle : particles) {
        const Vector2 at = p.Apply(particle.position);  // canvas units, y up
        const float width = std::abs(particle.size) * p.XAxisLength(),
                    height = std::abs(particle.size) * p.YAxisLength();
        // The draw list has y down, so the top edge is measured from the canvas top: on a canvas
        // 720 high, a particle at y 100 and 20 high starts at 720 - 100 - 10 = 610.
        const draw::Rect square{at.x - width / 2, static_cast<float>(kCanvas.height) - at.y - height / 2,
                                width, height};
        Color tint = particle.color;
        tint.a *= alpha;
        if (tint.a <= 0 || width <= 0 || height <= 0) continue;
        if (picture) {
            draw::ImageCommand image;
            image.rect = square;
            image.picture = picture->handle;
            image.tint = tint;
            out.Add(std::move(image));
        } else {
            out.Add(draw::RectCommand{square, tint});
        }
    }
}

}  // namespace engine::ui
