#pragma once
// NarrativeDialogSnapshot: one portrait slot of the episode's top bar, for a cast member
// who is present but not in a speaker slot. For now a slot is only prepared empty; the
// portraits come with the line presentation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"
#include "engine/ui/Image.h"

class NarrativeDialogSnapshot : public engine::Component {
public:
    std::string bookKey;
    std::string cabanerName;                    // lower-case key of the member shown; "" = empty
    engine::Ref<engine::ui::Image> cabanerPic;  // the portrait; set in the scene

    void Prepare();  // the slot on, its picture off

    static void Describe(engine::ComponentType<NarrativeDialogSnapshot>& type);
};
