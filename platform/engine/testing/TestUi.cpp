// The test driver's UI input, posted as the window's events would be.
#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/input/Input.h"
#include "engine/testing/TestEngine.h"
#include "engine/ui/Display.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace engine::testing {
namespace {

draw::WindowEvent Pointer(draw::WindowEventKind kind, Vector2 at) {
    draw::WindowEvent e;
    e.kind = kind;
    e.x = at.x;
    e.y = at.y;
    return e;
}

draw::WindowEvent Key(draw::WindowEventKind kind, draw::Key key) {
    draw::WindowEvent e;
    e.kind = kind;
    e.key = key;
    return e;
}

// The middle of an active object's rectangle as it will be laid out when the tap lands.
std::optional<Vector2> MiddleOf(std::string_view path) {
    const GameObject* object = GameObject::Find(path);
    if (!object) return std::nullopt;
    // Pending layout changes are applied before the rectangle is read; otherwise the point could
    // come from an outdated position.
    ui::LayoutRebuilder::RebuildAll();
    const draw::Rect r = ui::CanvasRect(*object);
    return Vector2{r.x + r.width / 2, r.y + r.height / 2};
}

// Walks from the element up through its parents, so a hit on a button's child counts as the
// button. A null element, when nothing was hit, gives false.
bool Inside(const GameObject* element, const GameObject& object) {
    for (const GameObject* o = element; o; o = o->Parent()) {
        if (o == &object) return true;
    }
    return false;
}

}  // namespace

// Asks the hit test first and taps afterwards, because the frame that handles the tap may change
// or remove the object. The tap is sent even when something else will take it; false then only
// reports that.
bool TestEngine::Tap(std::string_view path) {
    const auto at = MiddleOf(path);
    if (!at) return false;
    const bool reaches = Inside(ui::EventSystem::HitTest(*at), *GameObject::Find(path));
    TapAt(*at);
    return reaches;
}

// Both events are queued before the single frame, so press and release are read together.
void TestEngine::TapAt(Vector2 canvasPixel) {
    Input::Post(Pointer(draw::WindowEventKind::PointerDown, canvasPixel));
    Input::Post(Pointer(draw::WindowEventKind::PointerUp, canvasPixel));
    StepFrame();
}

// Runs frames + 2 frames in all: one for the press, one for each move and one for the release. A
// count below 1 is raised to 1, which also keeps the division below from dividing by zero. The
// path is looked up once, so the pointer keeps its course if the object moves along.
bool TestEngine::Drag(std::string_view path, Vector2 by, int frames) {
    const auto from = MiddleOf(path);
    if (!from) return false;
    frames = std::max(1, frames);
    Input::Post(Pointer(draw::WindowEventKind::PointerDown, *from));
    StepFrame();
    Vector2 at = *from;
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        // Measured from the start rather than added up, so the last move has t = 1 and ends at the
        // full distance. With by.x = 100 and 5 frames the offsets are 20, 40, 60, 80 and 100.
        at = {from->x + by.x * t, from->y + by.y * t};
        Input::Post(Pointer(draw::WindowEventKind::PointerMove, at));
        StepFrame();
    }
    Input::Post(Pointer(draw::WindowEventKind::PointerUp, at));
    StepFrame();
    return true;
}

void TestEngine::PressBack() {
    Input::Post(Key(draw::WindowEventKind::KeyDown, draw::Key::Back));
    Input::Post(Key(draw::WindowEventKind::KeyUp, draw::Key::Back));
    StepFrame();
}

void TestEngine::TypeText(std::string_view text) {
    draw::WindowEvent e;
    e.kind = draw::WindowEventKind::Text;
    // The whole text travels in one event, not one event per character.
    e.text = std::string(text);
    Input::Post(std::move(e));
    StepFrame();
}

void TestEngine::PressKey(draw::Key key) {
    Input::Post(Key(draw::WindowEventKind::KeyDown, key));
    Input::Post(Key(draw::WindowEventKind::KeyUp, key));
    StepFrame();
}

// None means no object or no Label; a Label that shows nothing yet gives an empty string instead.
std::optional<std::string> TestEngine::LabelText(std::string_view path) const {
    const GameObject* object = GameObject::Find(path);
    ui::Label* label = object ? object->GetComponent<ui::Label>() : nullptr;
    if (!label) return std::nullopt;
    return label->VisibleText();
}

// Like SetSafeArea, this runs no frame itself; step one to see its effect on the screen.
void TestEngine::SetScreenSize(int width, int height) {
    device::SetScreenSize({width, height});
}

void TestEngine::SetSafeArea(float x, float y, float width, float height) {
    device::SetSafeArea({x, y, width, height});
}

bool TestEngine::Screenshot(const std::filesystem::path& file) const {
    return ui::Display::Capture(file);
}

draw::Image TestEngine::Snapshot() const {
    return ui::Display::Snapshot();
}

}  // namespace engine::testing
