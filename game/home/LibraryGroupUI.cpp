/*
 * Fills one shelf from the library data and sizes its grid. Setup finds the group, sets the title
 * and cell size, then copies the template once per shown book. Sizing runs in Setup and again in
 * OnEnable, because the strip's fit to the grid's width is a routine started only while the object
 * is active.
 */
#include "game/home/LibraryGroupUI.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentType.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/hub/App.h"
#include "game/home/LibraryBookUI.h"

static const engine::ComponentRegistration<LibraryGroupUI> registration("LibraryGroupUI");

void LibraryGroupUI::Describe(engine::ComponentType<LibraryGroupUI>& type) {
    type.Field("key", &LibraryGroupUI::key)
        .Field("groupLabel", &LibraryGroupUI::groupLabel)
        .Field("grid", &LibraryGroupUI::grid)
        .Field("bookTemplate", &LibraryGroupUI::bookTemplate)
        .Field("tileSize", &LibraryGroupUI::tileSize);
}

bool LibraryGroupUI::Setup(const std::string& shelfKey) {
    key = shelfKey;
    const LibraryData* library = App::Library();
    myGroup = library ? library->GetBookGroup(key) : nullptr;
    if (!myGroup) return true;
    tileSize = myGroup->tileSize;
    if (groupLabel) groupLabel->text = myGroup->GetName();
    SetGridSize(tileSize);
    if (!bookTemplate) return true;
    // The template itself is hidden; its copies go under the same parent.
    bookTemplate->Owner().SetActive(false);
    for (const LibraryData::BookRef& book : myGroup->GetSortedBooks()) {
        // A negative order keeps a book off the shelf.
        if (book->order < 0) continue;
        if (LibraryBookUI* tile = engine::Instantiate(*bookTemplate, bookTemplate->Owner().Parent()))
            tile->Setup(tileSize, book->key);
    }
    return true;
}

void LibraryGroupUI::OnEnable() {
    // Zero is the value before Setup has found a group, so there is no size to apply yet.
    if (tileSize != 0) SetGridSize(tileSize);
}

void LibraryGroupUI::SetGridSize(int size) {
    if (!grid) return;
    switch (size) {
        case 1:
            grid->cellSize = {512, 256};
            break;
        case 2:
            grid->cellSize = {1024, 256};
            // A shelf being built is still hidden: showing it sizes it again.
            if (Owner().ActiveInHierarchy()) StartRoutine(FitStripAtEndOfFrame());
            break;
        default:
            grid->cellSize = {1024, 1024};
            break;
    }
}

engine::Routine LibraryGroupUI::FitStripAtEndOfFrame() {
    co_await engine::EndOfFrame();
    // Checked again because the grid may have gone during the wait.
    if (grid) FitStripCell(*grid);
}

void LibraryGroupUI::FitStripCell(engine::ui::GridLayoutGroup& strip) {
    // A right edge at 1070 gives a width of 1000 and so a cell of 1000 x 250.
    const float width = engine::ui::OffsetMax(strip.Owner().Rect()).x - 70;
    strip.cellSize = {width, width * 0.25f};
}
