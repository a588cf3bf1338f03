#pragma once
// LibraryFooterItem: one tab of the home footer: its key, button and rectangle (which
// place the sliding highlight), an icon, shadow and label coloured together, and an
// optional counter badge.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Button;
class Image;
class Label;
class Shadow;
}  // namespace engine::ui
class badgeManager;

class LibraryFooterItem : public engine::Component {
public:
    int id = 0;  // position in the footer, set when the footer starts
    std::string key;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::GameObject> rcButton;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Shadow> shadow;
    engine::Ref<engine::ui::Label> label;
    engine::Ref<badgeManager> badge;  // none: a tab without a counter

    void SetColorFX(engine::Color color);

    static void Describe(engine::ComponentType<LibraryFooterItem>& type);
};
