/*
 * Puts one moment of a clip onto a tree of objects and delivers the events that were passed. Both
 * jobs call into components that may change or destroy what is being worked on, so each loop
 * checks before every step whether it may go on.
 */
#include "engine/anim/internal/ClipPose.h"

#include "engine/log/LogOnce.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/tween/Targets.h"

namespace engine::anim::detail {
namespace {

// The object's first live component that is a T and, when `typeName` is given, is
// registered under that name.
template <class T>
T* FindTarget(const GameObject& object, const std::string& typeName) {
    if (typeName.empty()) return object.GetComponent<T>();
    for (const auto& owned : object.Components()) {
        Component& c = *owned;
        if (!c.IsAlive()) continue;
        // Given a reference, typeid yields the object's actual class, so the registered name is
        // that of the most derived type, not of a base.
        const ComponentTypeInfo* type = ComponentRegistry::Find(typeid(c));
        if (!type || type->name != typeName) continue;
        // A component of the right name that is not a T does not end the search.
        if (auto* target = dynamic_cast<T*>(&c)) return target;
    }
    return nullptr;
}

// The array has room for the widest property, colour with four values; the others read only its
// first one to three.
void Apply(const ClipTrack& track, const std::array<float, 4>& v, GameObject& object) {
    RectTransform& rect = object.Rect();
    switch (track.property) {
        case ClipProperty::Position:
            rect.anchoredPosition = {v[0], v[1]};
            break;
        case ClipProperty::Scale:
            rect.localScale = {v[0], v[1], v[2]};
            break;
        case ClipProperty::Rotation:
            rect.localRotation = v[0];
            break;
        case ClipProperty::Alpha:
            if (auto* target = FindTarget<IAlphaTarget>(object, track.component)) target->SetAlpha(v[0]);
            break;
        case ClipProperty::Color:
            if (auto* target = FindTarget<IColorTarget>(object, track.component)) {
                target->SetColor({v[0], v[1], v[2], v[3]});
            }
            break;
        case ClipProperty::Active:
            // The track value is a number, so it is cut at one half: 0.49 switches the object off,
            // 0.5 switches it on.
            object.SetActive(v[0] >= 0.5f);
            break;
    }
}

}  // namespace

void ApplyPose(const AnimationClip& clip, float time, GameObject& root) {
    for (const auto& track : clip.Tracks()) {
        // Switching an object off may run hooks that destroy the tree.
        if (!root.IsAlive()) return;
        // Looked up anew for each track, because hooks run by an earlier one may have changed the
        // tree.
        if (GameObject* object = root.FindChild(track.path)) Apply(track, track.ValueAt(time), *object);
    }
}

void SendEvents(GameObject& object, std::span<const ClipEvent* const> events,
                const std::function<bool()>& stillPlaying) {
    for (const ClipEvent* event : events) {
        // Asked before the first event too. Once it answers false, the remaining events are
        // dropped.
        if (!stillPlaying()) return;
        if (object.SendMessage(event->method, event->argument) == 0) {
            // A looping clip would report it on every loop.
            log::DebugOnce("animation event " + event->method + " has no receiver on " + object.Path());
        }
    }
}

}  // namespace engine::anim::detail
