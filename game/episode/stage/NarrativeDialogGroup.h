#pragma once
// NarrativeDialogGroup: one dialogue panel of the episode stage: the player's, the
// narrator's, the text-message panel, or one of the two speaker slots where a cast member
// stands. The scene configures its objects; the episode canvas shows and hides them. For
// now a panel only shows and hides its parts; the cast standing in it comes with the line
// presentation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Label.h"

class NarrativeDialogGroup : public engine::Component {
public:
    std::string cabanerName;                   // lower-case key of the member shown; "" = none
    engine::Ref<engine::GameObject> textRoot;  // the bubble with the text; may be absent
    engine::Ref<engine::GameObject> root;      // the whole panel
    engine::Ref<engine::GameObject> continueItem;
    engine::Ref<engine::ui::Label> text;
    std::string bookKey;  // the book whose avatars the panel loads

    void ShowGroup(bool show);  // the whole panel
    // Shows the panel first when showing; then the talk and the text area follow.
    void ShowText(bool show);
    void ShowTalk(bool show);  // the text area; nothing without one

    static void Describe(engine::ComponentType<NarrativeDialogGroup>& type);
};
