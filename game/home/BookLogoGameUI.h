#pragma once
// BookLogoGameUI: the current book's logo, popping in over a scene's opening and out again:
// from nothing to logoSize after InDelay, back to nothing OutDelay seconds after creation,
// each over TransitionTime. Without a logo image it does nothing.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Image;
}

class BookLogoGameUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> bookLogo;
    float InDelay = 0.5f;
    float OutDelay = 2;
    float TransitionTime = 0.5f;
    float logoSize = 0.5f;

    static void Describe(engine::ComponentType<BookLogoGameUI>& type);

protected:
    void Awake() override;
};
