/*
 * Turns the window's pointer events into calls on UI handlers. DeliverPointerEvents passes them to
 * Press, Move or Release, which share one PointerState. Press runs the hit test, changes the
 * selection and records the nearest objects that handle down, click and drag. Move starts a drag
 * once the pointer has gone far enough, which may cancel the click. Release reports the pointer
 * up, then the click, then the end of the drag. Handlers may destroy objects, so targets are kept
 * as Refs between events.
 */
#include "engine/ui/EventSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TestReset.h"
#include "engine/input/Input.h"
#include "engine/ui/Display.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/internal/LayerWalk.h"

namespace engine::ui {
namespace {

struct PointerState {
    bool held = false;
    Vector2 position, pressPosition;
    Ref<GameObject> pressed;      // the down handler, which hears the release
    Ref<GameObject> clickTarget;  // the click handler the press landed on, clicked by a release over it
    Ref<GameObject> dragTarget;
    bool dragging = false;
    // Set by a press that finds a click handler, and lost when a drag of another object begins.
    bool eligibleForClick = false;
};

struct EventSystemState {
    PointerState pointer;
    Ref<Selectable> selected;
    Event<Vector2> tapOutside;
};

EventSystemState& State() {
    static EventSystemState state;
    return state;
}

const TestReset resetEventSystem{[] {
    State().tapOutside.Clear();
    State() = EventSystemState{};
}};

// Visits graphics in drawing order and overwrites hit_ at each match, so the topmost one remains.
// insideMasks_ holds one entry per open mask above a first true that stands for no mask. Each
// entry already includes the ones before it, so the last alone tells whether the point is inside
// them all.
class HitVisitor {
public:
    explicit HitVisitor(Vector2 point) : point_(point) {}

    bool Enter(GameObject&, const GroupState&) { return insideMasks_.back(); }

    void Visit(Graphic& graphic, const ResolvedRect& rect, const GroupState& groups) {
        if (graphic.takesTaps && groups.blocksTaps && rect.Contains(point_)) hit_ = &graphic.Owner();
    }

    void Visit(const ParticleEmitter&, const ResolvedRect&, const GroupState&) {}  // effects take no taps

    // A mask picture takes taps only where it lets drawing through.
    void PushMask(const ResolvedRect& rect, const Picture* mask) {
        bool inside = insideMasks_.back() && rect.Contains(point_);
        if (inside && mask) {
            const draw::AlphaPlane* alpha = Display::Pictures().Alpha(mask->handle);
            const Vector2 local = rect.ToLocal(point_);
            // Scales the point to fractions of the rectangle and flips y: with yMin 0 and height
            // 100, a local y of 75 is looked up at 0.25. A picture without an alpha plane lets no
            // tap through.
            inside = alpha && alpha->At((local.x - rect.xMin) / rect.width,
                                        1 - (local.y - rect.yMin) / rect.height) > 0;
        }
        // Pushed even when the point is outside, so that each PopMask has its own entry to remove.
        insideMasks_.push_back(inside);
    }
    void PopMask() { insideMasks_.pop_back(); }

    GameObject* Hit() const { return hit_; }

private:
    Vector2 point_;
    GameObject* hit_ = nullptr;
    std::vector<bool> insideMasks_{true};
};

template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The nearest object, the given one or an ancestor, with a running handler of the kind.
template <class Handler>
GameObject* HandlerObject(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent()) {
        if (HasHandler<Handler>(*o)) return o;
    }
    return nullptr;
}

// Every running handler of the kind on the object; handlers may change the tree meanwhile.
template <class Handler, class Call>
void CallHandlers(GameObject* object, Call&& call) {
    if (!object) return;
    // Gathered as Refs first, because a call may change the component list being walked. Each is
    // checked again before its turn, so one destroyed or disabled by an earlier handler is passed
    // over.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->Components()) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get()))
            handlers.emplace_back(c.get());
    }
    for (const auto& h : handlers) {
        if (Component* c = h.Get(); c && c->IsActiveAndEnabled()) call(*dynamic_cast<Handler*>(c));
    }
}

Selectable* SelectableAt(GameObject* hit) {
    for (GameObject* o = hit; o; o = o->Parent()) {
        for (Selectable* s : o->GetComponents<Selectable>()) {
            // The nearest running selectable decides: if it refuses input, nothing is selected,
            // even when one further up would accept.
            if (s->IsActiveAndEnabled()) return s->IsInteractable() ? s : nullptr;
        }
    }
    return nullptr;
}

float Distance(Vector2 a, Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Runs a new hit test at the given position. The movement is measured from the previous one: (10,
// 10) to (13, 14) gives (3, 4).
PointerEvent EventAt(const PointerState& p, Vector2 position, Vector2 previous) {
    return {position,
            p.pressPosition,
            {position.x - previous.x, position.y - previous.y},
            EventSystem::HitTest(position)};
}

void Release(PointerState& p, Vector2 position);

void Press(PointerState& p, Vector2 position) {
    if (p.held) Release(p, p.position);  // the release went missing (the window lost the pointer)
    // Saved before the whole state is replaced, since the event's movement is measured from it.
    const Vector2 previous = p.position;
    p = PointerState{};
    p.held = true;
    p.position = p.pressPosition = position;
    const PointerEvent event = EventAt(p, position, previous);
    if (!event.hit) {
        // Comes before the event, so the old selection has heard OnDeselect by the time the
        // listeners run.
        EventSystem::SetSelected(nullptr);
        State().tapOutside.Raise(position);
        return;
    }
    EventSystem::SetSelected(SelectableAt(event.hit));
    // Each kind is looked up separately, so a child can take the click while an ancestor takes the
    // drag. All three are found before the down and drag handlers run, as those may change the
    // tree.
    GameObject* down = HandlerObject<PointerDownHandler>(event.hit);
    GameObject* click = HandlerObject<PointerClickHandler>(event.hit);
    GameObject* drag = HandlerObject<DragHandler>(event.hit);
    p.pressed = down;
    p.clickTarget = click;
    p.dragTarget = drag;
    p.eligibleForClick = click != nullptr;
    CallHandlers<PointerDownHandler>(down, [&](PointerDownHandler& h) { h.OnPointerDown(event); });
    CallHandlers<DragHandler>(drag, [&](DragHandler& h) { h.OnPotentialDrag(event); });
}

void Move(PointerState& p, Vector2 position) {
    const Vector2 previous = p.position;
    p.position = position;
    GameObject* drag = p.dragTarget.Get();
    if (!p.held || !drag) return;
    // Measured from the press point, not the last position, so slow movement adds up: an offset of
    // (9, 12) is exactly 15 and starts the drag. Once dragging, small moves count too.
    if (!p.dragging && Distance(position, p.pressPosition) < EventSystem::kDragThreshold) return;
    const PointerEvent event = EventAt(p, position, previous);
    if (!p.dragging) {
        p.dragging = true;
        CallHandlers<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(event); });
        // A drag that belongs to something else ends the press without a click.
        if (GameObject* pressed = p.pressed.Get(); pressed != drag) {
            CallHandlers<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
            p.pressed = nullptr;
        }
        // An object that handles both drag and click keeps its click, provided the release is over
        // it.
        if (p.clickTarget.Get() != drag) p.eligibleForClick = false;
    }
    // Looked up again, because OnBeginDrag may have destroyed the target; CallHandlers ignores
    // null. The move that begins a drag also delivers its first OnDrag.
    CallHandlers<DragHandler>(p.dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(event); });
}

void Release(PointerState& p, Vector2 position) {
    const Vector2 previous = p.position;
    p.position = position;
    if (!p.held) return;  // the press happened elsewhere
    p.held = false;
    const PointerEvent event = EventAt(p, position, previous);
    GameObject* pressed = p.pressed.Get();
    CallHandlers<PointerUpHandler>(pressed, [&](PointerUpHandler& h) { h.OnPointerUp(event); });
    GameObject* click = HandlerObject<PointerClickHandler>(event.hit);
    // Compares handler objects, not the graphics hit, so pressing a button's icon and releasing
    // over its label still clicks. A target destroyed by OnPointerUp gives null and no click.
    if (p.eligibleForClick && click && click == p.clickTarget.Get()) {
        CallHandlers<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(event); });
    }
    if (p.dragging)
        CallHandlers<DragHandler>(p.dragTarget.Get(), [&](DragHandler& h) { h.OnEndDrag(event); });
    // Forgotten only now, because the click and the end of the drag above still need them.
    p.pressed = p.clickTarget = p.dragTarget = nullptr;
    p.dragging = p.eligibleForClick = false;
}

}  // namespace

GameObject* EventSystem::HitTest(Vector2 canvasPixel) {
    HitVisitor visitor(canvasPixel);
    detail::WalkShownLayers(visitor);
    return visitor.Hit();
}

Selectable* EventSystem::Selected() {
    return State().selected.Get();
}

void EventSystem::SetSelected(Selectable* selectable) {
    auto& s = State();
    Selectable* previous = s.selected.Get();
    if (previous == selectable) return;
    // Stored before the callbacks, so Selected already answers the new one during OnDeselect. If
    // OnDeselect selects something else, that choice stands and OnSelect is skipped here.
    s.selected = selectable;
    if (previous) previous->OnDeselect();
    if (selectable && s.selected.Get() == selectable) selectable->OnSelect();
}

bool EventSystem::IsPointerOverElement() {
    return HitTest(Input::PointerPosition()) != nullptr;
}

Event<Vector2>& EventSystem::TapOutside() {
    return State().tapOutside;
}

void detail::DeliverPointerEvents(std::span<const draw::WindowEvent> events) {
    bool laidOut = false;
    PointerState& p = State().pointer;
    for (const auto& e : events) {
        const bool pointer = e.kind == draw::WindowEventKind::PointerDown ||
                             e.kind == draw::WindowEventKind::PointerUp ||
                             e.kind == draw::WindowEventKind::PointerMove;
        if (!pointer) continue;
        // Layout is rebuilt at most once per batch, and not at all when the batch has no pointer
        // events.
        if (!laidOut) {
            // Objects made since the last frame was drawn are placed before they are tapped.
            LayoutRebuilder::RebuildAll();
            laidOut = true;
        }
        const Vector2 position{e.x, e.y};
        if (e.kind == draw::WindowEventKind::PointerDown) Press(p, position);
        if (e.kind == draw::WindowEventKind::PointerMove) Move(p, position);
        if (e.kind == draw::WindowEventKind::PointerUp) Release(p, position);
    }
}

}  // namespace engine::ui
