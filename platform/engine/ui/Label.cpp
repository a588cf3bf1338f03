/*
 * Parses, measures and lays out text, keeping each result until its inputs change. Parsed compares
 * the public fields with the last parsed ones and raises a counter when it parses anew; the width,
 * height and layout caches compare that counter instead of the text. Parsed therefore has to be
 * called before any cache is checked. Draw reuses the layout across frames and adds one text
 * command that shares it.
 */
#include "engine/ui/Label.h"

#include <cmath>

#include "engine/templates/ComponentType.h"
#include "engine/ui/Display.h"

namespace engine::ui {
namespace {

const ComponentRegistration<Label> registration("Label");

text::HorizontalAlignment Horizontal(Alignment a) {
    const float f = HorizontalFactor(a);
    // A factor of 0 is left, 1 is right and anything between is centred.
    return f == 0 ? text::HorizontalAlignment::Left
                  : (f < 1 ? text::HorizontalAlignment::Center : text::HorizontalAlignment::Right);
}

text::VerticalAlignment Vertical(Alignment a) {
    const float f = VerticalFactor(a);
    return f == 0 ? text::VerticalAlignment::Top
                  : (f < 1 ? text::VerticalAlignment::Middle : text::VerticalAlignment::Bottom);
}

}  // namespace

Label::Label() {
    color = Color::FromBytes(50, 50, 50);
}

void Label::Describe(ComponentType<Label>& type) {
    DescribeAlignment();
    type.Inherit<Graphic>()
        .Field("text", &Label::text)
        .Field("fontSize", &Label::fontSize)
        .Field("alignment", &Label::alignment)
        .Field("wrap", &Label::wrap)
        .Field("richText", &Label::richText)
        .Field("visibleCharacters", &Label::visibleCharacters)
        .Method("SetText", &Label::SetText);
}

const text::RichText& Label::Parsed() {
    // The fields can be written directly, without a setter, so changes are found by comparison;
    // parsed_ forces the first parse even when the text is empty.
    if (!parsed_ || parsedRich_ != richText || parsedText_ != text) {
        rich_ = text::ParseRichText(text, richText);
        parsedText_ = text;
        parsedRich_ = richText;
        parsed_ = true;
        // Marks the width, height and layout caches as out of date.
        ++parseCount_;
    }
    return rich_;
}

int Label::CharacterCount() {
    return Parsed().characterCount;
}

std::string Label::VisibleText() {
    const auto& rich = Parsed();
    // A negative count means all characters.
    return visibleCharacters < 0 ? rich.Plain() : rich.Plain(visibleCharacters);
}

float Label::PreferredWidth() {
    const auto& rich = Parsed();
    if (preferredWidth_.parse != parseCount_ || preferredWidth_.fontSize != fontSize) {
        preferredWidth_ = {parseCount_, fontSize, 0,
                           text::MeasureText(Display::Fonts(), rich, fontSize).width};
    }
    return preferredWidth_.value;
}

float Label::PreferredHeight(float width) {
    const auto& rich = Parsed();
    // Without wrapping the width has no effect, so one infinite value stands for all widths and a
    // resize does not measure again.
    const float wrapAt = wrap ? width : INFINITY;
    if (preferredHeight_.parse != parseCount_ || preferredHeight_.fontSize != fontSize ||
        preferredHeight_.width != wrapAt) {
        preferredHeight_ = {parseCount_, fontSize, wrapAt,
                            text::MeasureText(Display::Fonts(), rich, fontSize, wrapAt).height};
    }
    return preferredHeight_.value;
}

void Label::Draw(DrawContext& context) {
    const Color tint = DrawnColor(context.alpha);
    if (tint.a <= 0 || visibleCharacters == 0) return;
    const auto& rich = Parsed();
    if (rich.characterCount == 0) return;
    // Everything besides the parsed text that shapes the layout. The font size is in canvas pixels
    // here, so a scaled label is laid out at its drawn size.
    const Shape shape{context.rect.width, context.rect.height, fontSize * context.scale, wrap, alignment};
    if (!layout_ || laidOutParse_ != parseCount_ || !(laidOut_ == shape)) {
        // A new layout is made rather than the old one altered, so a draw list still holding the
        // old one is unaffected.
        layout_ = std::make_shared<const text::TextLayout>(text::LayoutText(
            context.fonts, rich,
            {shape.width, shape.height, shape.fontSize, wrap, Horizontal(alignment), Vertical(alignment)}));
        laidOut_ = shape;
        laidOutParse_ = parseCount_;
    }
    draw::TextCommand command;
    command.rect = context.rect;
    command.layout = layout_;
    command.color = tint;
    // The count is not part of the shape, so revealing text character by character reuses one
    // layout and words do not move.
    command.visibleCharacters = visibleCharacters < 0 ? draw::kAllCharacters : visibleCharacters;
    command.transform = context.transform;
    context.list.Add(std::move(command));
}

}  // namespace engine::ui
