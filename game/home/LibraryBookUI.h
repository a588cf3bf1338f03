#pragma once
// LibraryBookUI: one book's tile on a home shelf: its cover for the shelf's tile size, a
// marker for a book never opened, one for released episodes not yet seen, and a progress
// bar of the episode the player is on. A tap tells the active runner ("clickBook").
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Image;
class Slider;
}  // namespace engine::ui

class LibraryBookUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> cover;
    engine::Ref<engine::GameObject> newIcon;          // the book was never opened
    engine::Ref<engine::GameObject> newChaptersIcon;  // released episodes not yet seen
    engine::Ref<engine::ui::Slider> progress;
    std::string bookKey;
    int tileSize = 0;

    // Fills the tile from the catalogue and the save game and shows it; a missing cover
    // leaves the template's picture.
    void Setup(int tileSize, const std::string& bookKey);
    void OnClickBook();  // bound to the tile's button

    static void Describe(engine::ComponentType<LibraryBookUI>& type);
};
