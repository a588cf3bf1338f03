#pragma once
// SwipeItemShop: the shop's carousel, on the object whose children are the item cells
// (the row inside the scroll view). With n cells, cell i sits at the horizontal scroll
// position i / (n - 1); a release snaps to a cell, moving at least one cell when the drag
// went further than a sensitivity-th of the spacing. The selected cell is full size and
// white, the others 0.8 and tinted backColor. A single cell sits at position 0.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Image;
class ScrollView;
}  // namespace engine::ui
class InGameShopManager;

class SwipeItemShop : public engine::Component {
public:
    // Template fields.
    int sensitivity = 10;
    engine::Ref<engine::ui::ScrollView> scrollRect;  // its horizontal position is the scrollbar's value
    engine::Color backColor{0.75f, 0.75f, 0.75f, 1};

    int lastPosition = 0;     // the cell selected at the press
    float distance = 0;       // spacing between cells on the scroll bar
    float scrollPos = 0;      // the position the carousel goes to
    int currentPosition = 0;  // the selected cell
    std::vector<float> positions;
    std::vector<engine::Ref<engine::ui::Image>> images;
    bool init = false;
    engine::Ref<InGameShopManager> manager;

    // Takes the children as cells and selects the middle one (n / 2).
    void Inititalize(InGameShopManager* manager);
    // Ignored outside the cells; input: chosen by the finger, so the target stays where it is.
    void SelectNewItem(int index, bool input);
    // A tap on a cell: selected, and the tap's release keeps it (the press and the release
    // may fall in the same frame, after the tap).
    void TapItem(int index);
    // The choice is made: the carousel stops, onFinish runs, the chosen cell grows and the
    // others vanish.
    void CloseSelect(int index, const std::function<void()>& onFinish);
    // The cell a release at scroll position `released` selects, pressed on `pressed`: one
    // cell on for a drag of a sensitivity-th to one spacing, else the current one.
    int ReleasedOn(int pressed, float released) const;

    static void Describe(engine::ComponentType<SwipeItemShop>& type);

protected:
    void Update() override;

private:
    float ScrollValue() const;
    void SetScrollValue(float value);
    int WindowHolding(float position) const;  // the cell whose window holds it; -1: none
    bool tapped = false;                      // a cell was tapped this frame
};
