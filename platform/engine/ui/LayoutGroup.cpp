/*
 * Measures and places children in a row or a column with the same code, where mainAxis_ tells
 * which axis the children follow. PreferredSize adds the children up for a parent group or fitter
 * that asks. Apply hands the room inside the padding to ApplyMain or ApplyCross, and both write
 * rectangles through Place. The group's own size is read anew at each call, so whatever sizes the
 * group must be applied before it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/templates/ComponentType.h"
#include "engine/ui/Geometry.h"

namespace engine::ui {
namespace {
const ComponentRegistration<HorizontalLayoutGroup> horizontalRegistration("HorizontalLayoutGroup");
const ComponentRegistration<VerticalLayoutGroup> verticalRegistration("VerticalLayoutGroup");
}  // namespace

void Padding::Describe(Fields<Padding>& fields) {
    fields.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

void LayoutGroup::Describe(ComponentType<LayoutGroup>& type) {
    DescribeAlignment();
    type.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

std::vector<GameObject*> LayoutGroup::Children(LayoutContext& context) const {
    std::vector<GameObject*> children;
    const GameObject& self = Owner();
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        GameObject* child = self.Child(i);
        if (child->ActiveInHierarchy() && !context.Ignored(*child)) children.push_back(child);
    }
    return children;
}

float LayoutGroup::AlignmentFactor(int axis) const {
    return axis == 0 ? HorizontalFactor(childAlignment) : VerticalFactor(childAlignment);
}

void LayoutGroup::Place(GameObject& child, int axis, float pos, float size) {
    RectTransform& r = child.Rect();
    if (axis == 0) {
        r.anchorMin.x = r.anchorMax.x = 0;
        r.sizeDelta.x = size;
        r.anchoredPosition.x = pos + size * r.pivot.x;
    } else {
        r.anchorMin.y = r.anchorMax.y = 1;
        r.sizeDelta.y = size;
        r.anchoredPosition.y = -pos - size * (1 - r.pivot.y);
    }
}

float LayoutGroup::CurrentSize(const GameObject& child, Vector2 groupSize, int axis) {
    const Vector2 size = SizeIn(child.Rect(), groupSize);
    return axis == 0 ? size.x : size.y;
}

void LinearLayoutGroup::Describe(ComponentType<LinearLayoutGroup>& type) {
    type.Inherit<LayoutGroup>()
        .Field("spacing", &LinearLayoutGroup::spacing)
        .Field("controlChildWidth", &LinearLayoutGroup::controlChildWidth)
        .Field("controlChildHeight", &LinearLayoutGroup::controlChildHeight)
        .Field("forceExpandWidth", &LinearLayoutGroup::forceExpandWidth)
        .Field("forceExpandHeight", &LinearLayoutGroup::forceExpandHeight);
}

void HorizontalLayoutGroup::Describe(ComponentType<HorizontalLayoutGroup>& type) {
    type.Inherit<LinearLayoutGroup>();
}

void VerticalLayoutGroup::Describe(ComponentType<VerticalLayoutGroup>& type) {
    type.Inherit<LinearLayoutGroup>();
}

float LinearLayoutGroup::ChildSize(GameObject& child, Vector2 groupSize, int axis,
                                   LayoutContext& context) const {
    return Controls(axis) ? context.Preferred(child, axis) : CurrentSize(child, groupSize, axis);
}

float LinearLayoutGroup::PreferredSize(int axis, LayoutContext& context) {
    const Vector2 groupSize = LocalSize(Owner());
    const auto children = Children(context);
    float total = 0;
    for (GameObject* child : children) {
        const float size = ChildSize(*child, groupSize, axis, context);
        // Sizes of 100 and 50 with spacing 10 and padding 5 on each side need 170 along the main
        // axis, but 110 across it, where the largest child decides.
        total = axis == mainAxis_ ? total + size : std::max(total, size);
    }
    // size() is unsigned, so with no children the subtraction would wrap round to a huge count.
    if (axis == mainAxis_ && !children.empty()) total += spacing * static_cast<float>(children.size() - 1);
    return padding.Along(axis) + total;
}

void LinearLayoutGroup::Apply(int axis, LayoutContext& context) {
    const Vector2 groupSize = LocalSize(Owner());
    const float inner = (axis == 0 ? groupSize.x : groupSize.y) - padding.Along(axis);
    if (axis == mainAxis_)
        ApplyMain(axis, inner, groupSize, context);
    else
        ApplyCross(axis, inner, groupSize, context);
}

void LinearLayoutGroup::ApplyMain(int axis, float inner, Vector2 groupSize, LayoutContext& context) {
    const auto children = Children(context);
    if (children.empty()) return;
    std::vector<float> sizes, flexible;
    float total = spacing * static_cast<float>(children.size() - 1), totalFlexible = 0;
    for (GameObject* child : children) {
        sizes.push_back(ChildSize(*child, groupSize, axis, context));
        // Forced expansion gives a weight of at least 1, so flexible weights 0 and 3 become 1 and
        // 3. A child whose size is not controlled has its own flexible weight left out.
        const float flex = Controls(axis)
                               ? std::max(context.Flexible(*child, axis), Expands(axis) ? 1.0f : 0.0f)
                               : (Expands(axis) ? 1.0f : 0.0f);
        flexible.push_back(flex);
        total += sizes.back();
        totalFlexible += flex;
    }
    const float surplus = inner - total;
    const bool shares = surplus > 0 && totalFlexible > 0;
    // Without sharing, the whole block is aligned instead. An overflow makes surplus negative: 140
    // of content in 100 at a factor of 0.5 starts 20 before the padding edge and sticks out
    // equally at both ends.
    float pos = padding.Start(axis) + (shares ? 0 : surplus * AlignmentFactor(axis));
    for (std::size_t i = 0; i < children.size(); ++i) {
        // For sizes 100 and 50, spacing 10 and inner 300, the surplus is 140; weights 1 and 3 make
        // slots of 135 and 155, which with the spacing fill the 300.
        const float slot = shares ? sizes[i] + surplus * flexible[i] / totalFlexible : sizes[i];
        if (Controls(axis))
            Place(*children[i], axis, pos, slot);
        else
            Place(*children[i], axis, pos + (slot - sizes[i]) * AlignmentFactor(axis), sizes[i]);
        pos += slot + spacing;
    }
}

void LinearLayoutGroup::ApplyCross(int axis, float inner, Vector2 groupSize, LayoutContext& context) {
    for (GameObject* child : Children(context)) {
        float size = CurrentSize(*child, groupSize, axis);
        if (Controls(axis)) {
            const bool fills = Expands(axis) || context.Flexible(*child, axis) > 0;
            // A positive weight of whatever size fills the room, as siblings do not share this
            // axis. Otherwise the preferred size is capped at inner, unlike along the main axis,
            // where children are not shrunk.
            size = fills ? inner : std::min(inner, context.Preferred(*child, axis));
        }
        Place(*child, axis, padding.Start(axis) + (inner - size) * AlignmentFactor(axis), size);
    }
}

}  // namespace engine::ui
