/*
 * Draws a rectangle as a single command, either a plain coloured one with rounded corners or an
 * image command that carries picture, fill and aspect settings.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"

namespace engine::ui {
namespace {
const ComponentRegistration<Image> registration("Image");
}

void Image::Describe(ComponentType<Image>& type) {
    DescribeEnum<draw::FillMethod>(
        {{"Horizontal", draw::FillMethod::Horizontal}, {"Vertical", draw::FillMethod::Vertical}});
    type.Inherit<Graphic>()
        .Field("picture", &Image::picture)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("cornerRadius", &Image::cornerRadius);
}

void Image::Draw(DrawContext& context) {
    const Color tint = DrawnColor(context.alpha);
    if (tint.a <= 0) return;
    // Clamped here because the field is public and can hold a value outside 0 to 1.
    const float fill = std::clamp(fillAmount, 0.0f, 1.0f);
    // Only a full image without a picture takes this path. A partly filled one goes on as an image
    // command with the default picture handle, which carries no corner radius.
    if (!picture && fill >= 1) {
        // The radius is in local units: 8 at a scale of 1.5 becomes 12 canvas pixels.
        context.list.Add(
            draw::RectCommand{context.rect, tint, cornerRadius * context.scale, context.transform});
        return;
    }
    draw::ImageCommand command;
    command.rect = context.rect;
    if (picture) command.picture = picture->handle;
    command.tint = tint;
    command.fillMethod = fillMethod;
    command.fillAmount = fill;
    command.preserveAspect = preserveAspect;
    command.transform = context.transform;
    context.list.Add(std::move(command));
}

}  // namespace engine::ui
