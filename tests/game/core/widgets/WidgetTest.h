#pragma once
// Widgets on screens built from template text, as screens carry them.
//   engine::GameObject& screen = Build(R"({"components": [{"type": "Autodestroy"}]})");
#include <memory>
#include <string_view>
#include <vector>

#include "GameTest.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"

class WidgetTest : public GameTest {
protected:
    // A copy of the template text, under `parent` or at the root.
    engine::GameObject& Build(std::string_view json, engine::GameObject* parent = nullptr) {
        templates_.push_back(engine::Template::Parse(json, "Screen"));
        EXPECT_TRUE(templates_.back()) << json;
        return *engine::Instantiate(*templates_.back(), parent);
    }

    // A root layer filling the reference canvas (1080 x 1920).
    engine::GameObject& NewCanvas() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
        return *canvas;
    }

private:
    std::vector<std::unique_ptr<engine::Template>> templates_;
};
