/*
 * Draws a horizontal gradient as a coloured mesh and, while a shine runs, a second band clipped to
 * the same rectangle. PlayShine sets the timer to 0, Update advances it until the duration is
 * reached, and Draw reads it to place the band. Both meshes carry their own vertex colours and are
 * tinted by the graphic's drawn colour.
 */
#include "engine/ui/GradientFill.h"

#include <algorithm>
#include <memory>

#include "engine/templates/ComponentType.h"
#include "engine/time/Time.h"

namespace engine::ui {
namespace {

const ComponentRegistration<GradientFill> registration("GradientFill");

// Columns of vertices across the rectangle, each with its colour, as quads between them.
std::shared_ptr<draw::Mesh> Band(const draw::Rect& rect,
                                 const std::vector<std::pair<float, Color>>& columns) {
    auto mesh = std::make_shared<draw::Mesh>();
    for (const auto& [share, color] : columns) {
        // Shares outside 0 to 1 are allowed and land outside the rectangle; the shine relies on
        // this.
        const float x = rect.x + rect.width * share;
        mesh->vertices.push_back({{x, rect.y}, {}, color});
        mesh->vertices.push_back({{x, rect.y + rect.height}, {}, color});
    }
    for (int i = 0; i + 1 < static_cast<int>(columns.size()); ++i) {
        const int top = i * 2, bottom = top + 1, nextTop = top + 2, nextBottom = top + 3;
        // Vertices alternate top and bottom, so column i starts at 2i. The first quad becomes
        // triangles 0, 2, 1 and 1, 2, 3.
        mesh->indices.insert(mesh->indices.end(), {top, nextTop, bottom, bottom, nextTop, nextBottom});
    }
    return mesh;
}

}  // namespace

void GradientFill::Describe(ComponentType<GradientFill>& type) {
    type.Inherit<Graphic>()
        .Field("left", &GradientFill::left)
        .Field("right", &GradientFill::right)
        .Field("shineColor", &GradientFill::shineColor)
        .Field("shineDuration", &GradientFill::shineDuration)
        .Field("shineWidth", &GradientFill::shineWidth);
}

void GradientFill::Update() {
    if (shineTime_ < 0) return;
    shineTime_ += Time::DeltaTime();
    // Back to the negative value that means no shine, so the band stops being drawn.
    if (shineTime_ >= shineDuration) shineTime_ = -1;
}

void GradientFill::Draw(DrawContext& context) {
    const Color tint = DrawnColor(context.alpha);
    if (tint.a <= 0 || context.rect.width <= 0 || context.rect.height <= 0) return;
    context.list.Add(draw::TrianglesCommand{
        Band(context.rect, {{0.0f, left}, {1.0f, right}}), {}, tint, context.transform});
    if (IsShining()) DrawShine(context, tint);
}

void GradientFill::DrawShine(DrawContext& context, Color tint) const {
    // A duration of zero or less counts as finished, which also avoids the division.
    const float progress = shineDuration > 0 ? std::clamp(shineTime_ / shineDuration, 0.0f, 1.0f) : 1.0f;
    // With shineWidth 0.3 the centre runs from -0.3 to 1.3. The band reaches 0.15 to either side,
    // so it is wholly outside at both ends.
    const float centre = -shineWidth + progress * (1 + 2 * shineWidth);
    // Keeping the shine's own red, green and blue lets only the alpha fade towards the band's
    // edges.
    const Color clear{shineColor.r, shineColor.g, shineColor.b, 0};
    context.list.Add(draw::PushClipCommand{context.rect, context.transform});
    context.list.Add(draw::TrianglesCommand{
        Band(context.rect,
             {{centre - shineWidth / 2, clear}, {centre, shineColor}, {centre + shineWidth / 2, clear}}),
        {},
        tint,
        context.transform});
    context.list.Add(draw::PopClipCommand{});
}

}  // namespace engine::ui
