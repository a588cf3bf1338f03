#pragma once
// CabanerBioInfo: one round portrait of a cast strip (the characters page's bio and the
// older cast screen): the member it stands for, its picture, its button and the shadow
// rectangle that the strip's shadow copies when it is selected.
//   info->LoadCharacter("marivane_1", "anna");
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class CabanerBioInfo : public engine::Component {
public:
    // Template fields.
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> shadowRC;
    engine::Ref<engine::ui::Image> characterImage;

    std::string character;  // the cast key

    // The member's portrait picture ("SnapshotsHD/<key>_PIC") into characterImage.
    void LoadCharacter(std::string_view book, std::string_view characterKey);
    // The button field, else the object's own button (then remembered).
    engine::ui::Button* GetButton();

    static void Describe(engine::ComponentType<CabanerBioInfo>& type);
};
