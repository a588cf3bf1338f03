#pragma once
// EndOfDayChestBanner: the chapter chest banner of the book preview's season page. A chest
// is due every 20 episodes of a book: the banner shows the episode of the next one (and
// switches itself off when the book plans fewer episodes), or, with a chest pending, that
// it is complete. Its button opens the chest, else the goal popup.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"

class EndOfDayChestBanner : public engine::Component {
public:
    // Template fields.
    engine::Ref<engine::GameObject> goal;  // the state of a goal ahead
    engine::Ref<engine::GameObject> open;  // the state of a chest pending
    engine::Ref<engine::ui::Label> goalTX;
    engine::Ref<engine::ui::Label> headerTX;

    std::string bookKey;

    void SetBook(const std::string& bookKey);  // the preview calls it whenever it opens a book
    void Refresh();
    void OnClick();  // the banner's button

    static void Describe(engine::ComponentType<EndOfDayChestBanner>& type);
};
