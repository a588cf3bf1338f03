#pragma once
// LibraryGroupUI: one shelf of the home screen: the catalogue shelf's title over a grid of
// book tiles, one copy of the tile template per shown book. The shelf's tile size picks
// the grid cell: 1 is 512 x 256, 2 a strip four times as wide as high (1024 x 256 at once,
// then fitted to the grid's width at the end of the frame), anything else 1024 x 1024.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/templates/Describe.h"
#include "game/core/content/LibraryData.h"

namespace engine::ui {
class GridLayoutGroup;
class Label;
}  // namespace engine::ui
class LibraryBookUI;

class LibraryGroupUI : public engine::Component {
public:
    std::string key;
    engine::Ref<engine::ui::Label> groupLabel;
    engine::Ref<engine::ui::GridLayoutGroup> grid;
    engine::Ref<LibraryBookUI> bookTemplate;
    LibraryData::BookGroupRef myGroup;
    int tileSize = 0;

    // Builds the shelf of that key: title, cell size and one tile per book whose order is 0
    // or more. True.
    bool Setup(const std::string& shelfKey);
    void SetGridSize(int size);

    // Sets the grid's width-derived cell: width = the grid's right edge minus 70, height a
    // quarter of it. The home runner's banner strip shares it.
    static void FitStripCell(engine::ui::GridLayoutGroup& strip);

    static void Describe(engine::ComponentType<LibraryGroupUI>& type);

protected:
    void OnEnable() override;

private:
    engine::Routine FitStripAtEndOfFrame();
};
