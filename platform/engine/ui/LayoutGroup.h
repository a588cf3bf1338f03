#pragma once
// Layout groups place their object's active children (those whose LayoutElement does not
// ignore layout) in its rectangle, inside the padding. Each child they place is anchored to
// the group's top-left corner and given its position and size; a child keeps its own size
// unless the group controls it (then it gets its preferred size, plus its share of the
// space left over when it is flexible or the group forces expansion). childAlignment places
// the block of children when they need less space than there is.
//   {"type": "VerticalLayoutGroup", "fields": {"spacing": 16, "padding": {"top": 20, "bottom": 20},
//                                              "controlChildWidth": true, "forceExpandWidth": true}}
#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Along(int axis) const { return axis == 0 ? left + right : top + bottom; }
    float Start(int axis) const { return axis == 0 ? left : top; }
    static void Describe(Fields<Padding>& fields);
};

class LayoutGroup : public LayoutController {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;

    // The size the group needs for its children along the axis.
    virtual float PreferredSize(int axis, LayoutContext& context) = 0;
    int OrderOnObject() const override { return 1; }

    static void Describe(ComponentType<LayoutGroup>& type);

protected:
    std::vector<GameObject*> Children(LayoutContext& context) const;
    float AlignmentFactor(int axis) const;
    // pos from the group's left (axis 0) or top (axis 1) edge, in the group's local units.
    static void Place(GameObject& child, int axis, float pos, float size);
    static float CurrentSize(const GameObject& child, Vector2 groupSize, int axis);
};

// Children in one row (horizontal) or one column (vertical).
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool controlChildWidth = false, controlChildHeight = false;
    bool forceExpandWidth = false, forceExpandHeight = false;

    float PreferredSize(int axis, LayoutContext& context) override;
    void Apply(int axis, LayoutContext& context) override;

    static void Describe(ComponentType<LinearLayoutGroup>& type);

protected:
    explicit LinearLayoutGroup(int mainAxis) : mainAxis_(mainAxis) {}

private:
    bool Controls(int axis) const { return axis == 0 ? controlChildWidth : controlChildHeight; }
    bool Expands(int axis) const { return axis == 0 ? forceExpandWidth : forceExpandHeight; }
    float ChildSize(GameObject& child, Vector2 groupSize, int axis, LayoutContext& context) const;
    void ApplyMain(int axis, float inner, Vector2 groupSize, LayoutContext& context);
    void ApplyCross(int axis, float inner, Vector2 groupSize, LayoutContext& context);

    int mainAxis_;
};

class HorizontalLayoutGroup : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
    static void Describe(ComponentType<HorizontalLayoutGroup>& type);
};

class VerticalLayoutGroup : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
    static void Describe(ComponentType<VerticalLayoutGroup>& type);
};

// Children in cells of one size, row by row from the top left.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;  // Flexible: as many columns as fit the width
    int constraintCount = 2;

    float PreferredSize(int axis, LayoutContext& context) override;
    void Apply(int axis, LayoutContext& context) override;

    static void Describe(ComponentType<GridLayoutGroup>& type);

private:
    int Columns(int childCount) const;
};

}  // namespace engine::ui
