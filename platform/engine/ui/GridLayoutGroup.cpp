/*
 * Arranges children in equal cells, row by row, one axis per call. Columns settles the column
 * count from the constraint or the available width, PreferredSize turns it into the size of the
 * whole block, and Apply aligns that block inside the padding and places each child. In Flexible
 * mode the column count comes from the owner's resolved width even for the vertical axis, so the
 * width must be settled before heights are asked for.
 */
#include <algorithm>
#include <cmath>

#include "engine/templates/ComponentType.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {
namespace {
const ComponentRegistration<GridLayoutGroup> registration("GridLayoutGroup");
}

void GridLayoutGroup::Describe(ComponentType<GridLayoutGroup>& type) {
    DescribeEnum<Constraint>({{"Flexible", Constraint::Flexible},
                              {"FixedColumnCount", Constraint::FixedColumnCount},
                              {"FixedRowCount", Constraint::FixedRowCount}});
    type.Inherit<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

int GridLayoutGroup::Columns(int childCount) const {
    // At least 1, because the count is used as a divisor below.
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
            return std::max(1, (childCount + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    const float inner = LocalSize(Owner()).x - padding.Along(0);
    const float step = cellSize.x + spacing.x;
    // The last column needs no gap after it, so one spacing is added before dividing: inner 320,
    // cell 100 and spacing 10 give 330 / 110 = 3. The small addition keeps rounding error from
    // losing a column that just fits.
    return step > 0 ? std::max(1, static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step))) : 1;
}

float GridLayoutGroup::PreferredSize(int axis, LayoutContext& context) {
    const int count = static_cast<int>(Children(context).size());
    // Without this, zero cells would still subtract one gap in the sum below.
    if (count == 0) return padding.Along(axis);
    const int columns = Columns(count);
    // Fewer children than columns take only the width they fill; rows round up, so a part-filled
    // last row counts in full.
    const int cells = axis == 0 ? std::min(columns, count) : (count + columns - 1) / columns;
    const float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
    return padding.Along(axis) + static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * gap;
}

void GridLayoutGroup::Apply(int axis, LayoutContext& context) {
    const auto children = Children(context);
    if (children.empty()) return;
    const int count = static_cast<int>(children.size());
    const int columns = Columns(count);
    const float inner = (axis == 0 ? LocalSize(Owner()).x : LocalSize(Owner()).y) - padding.Along(axis);
    const float block = PreferredSize(axis, context) - padding.Along(axis);
    // The alignment factor shares out the space left over; a block larger than the inner size
    // makes that space negative.
    const float start = padding.Start(axis) + (inner - block) * AlignmentFactor(axis);
    const float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
    for (int i = 0; i < count; ++i) {
        // The remainder is the column and the quotient the row: with 3 columns, child 4 sits in
        // column 1, row 1, counting from 0.
        const int index = axis == 0 ? i % columns : i / columns;
        Place(*children[static_cast<std::size_t>(i)], axis, start + static_cast<float>(index) * (cell + gap),
              cell);
    }
}

}  // namespace engine::ui
