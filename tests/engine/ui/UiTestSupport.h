#pragma once
// Building screens in code for the UI tests: layers, boxes placed from their parent's
// top-left corner (canvas pixels under a layer), and a component that counts what reaches it.
#include <string>
#include <variant>
#include <vector>

#include "engine/draw/DrawList.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Ui.h"

namespace uitest {

// The commands of one kind in a drawn frame, in drawing order.
template <class Command>
std::vector<Command> All(const engine::draw::DrawList& list) {
    std::vector<Command> found;
    for (const auto& c : list.Commands()) {
        if (const auto* command = std::get_if<Command>(&c)) found.push_back(*command);
    }
    return found;
}

inline engine::GameObject* Layer(const std::string& name, int sortOrder = 0) {
    auto* layer = engine::GameObject::Create(name);
    layer->AddComponent<engine::ui::Canvas>()->sortOrder = sortOrder;
    return layer;
}

inline engine::GameObject* Box(engine::GameObject* parent, const std::string& name, float x, float y,
                               float width, float height) {
    auto* box = engine::GameObject::Create(name, parent);
    auto& r = box->Rect();
    r.anchorMin = r.anchorMax = r.pivot = {0, 1};
    r.anchoredPosition = {x, -y};
    r.sizeDelta = {width, height};
    return box;
}

// A box with an Image that takes taps.
inline engine::GameObject* Panel(engine::GameObject* parent, const std::string& name, float x, float y,
                                 float width, float height, engine::Color color = {}) {
    auto* panel = Box(parent, name, x, y, width, height);
    panel->AddComponent<engine::ui::Image>()->color = color;
    return panel;
}

// Notes every pointer call it hears as "name.Kind".
class Listener : public engine::Component,
                 public engine::ui::PointerDownHandler,
                 public engine::ui::PointerUpHandler,
                 public engine::ui::PointerClickHandler {
public:
    static std::vector<std::string>& Log() {
        static std::vector<std::string> log;
        return log;
    }
    void OnPointerDown(const engine::ui::PointerEvent&) override { Log().push_back(Name() + ".Down"); }
    void OnPointerUp(const engine::ui::PointerEvent&) override { Log().push_back(Name() + ".Up"); }
    void OnPointerClick(const engine::ui::PointerEvent&) override { Log().push_back(Name() + ".Click"); }
};

class UiTest : public engine::testing::EngineTest {
protected:
    UiTest() { Listener::Log().clear(); }
    std::vector<std::string> TakeLog() { return std::exchange(Listener::Log(), {}); }
};

}  // namespace uitest
