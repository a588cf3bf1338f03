#pragma once
// PlaceholderScreen: the stand-in face of a scene whose real screen is not built yet. Its
// label names the scene and the current book with the episode the player is on, so a
// tester sees where the game went.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/templates/Describe.h"

namespace engine::ui {
class Label;
}

class PlaceholderScreen : public engine::Component {
public:
    engine::Ref<engine::ui::Label> label;

    static void Describe(engine::ComponentType<PlaceholderScreen>& type);

protected:
    void Start() override;
};
