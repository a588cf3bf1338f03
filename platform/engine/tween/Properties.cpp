/*
 * Builds tweens and puts them under the manager's care. A factory fills a Tweener with closures
 * that read a start value and write a blended one, then Launch gives it to the manager and returns
 * a weak handle. The target is not touched during the call: values are read and written later,
 * when the manager or an enclosing sequence evaluates the tween. Property serves targets with one
 * getter and one setter, while PunchScale and Value supply their own closures.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/internal/SequencePlayable.h"
#include "engine/tween/internal/TweenManager.h"
#include "engine/tween/internal/Tweener.h"

namespace engine::tween {
namespace {

// Exact at the end, so that a finished tween rests on its target.
float Mix(float a, float b, float t) {
    // Progress is not clamped, so a curve that overshoots carries the value past its target: 10 to
    // 20 at 1.1 gives 21.
    return t == 1 ? b : a + (b - a) * t;
}
Vector2 Mix(const Vector2& a, const Vector2& b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)};
}
Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
Color Mix(const Color& a, const Color& b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

Tween Launch(const std::shared_ptr<detail::Tweener>& tween) {
    // The manager's list keeps the tween alive; the handle is weak and would be empty as soon as
    // the caller's pointer went.
    detail::Manager().Add(tween);
    return Tween(tween);
}

std::shared_ptr<detail::Tweener> NewTweener(const Object& target, float duration) {
    auto tween = std::make_shared<detail::Tweener>();
    tween->target = target.Handle();
    // A negative duration becomes 0, and a Tweener of length 0 applies progress 1 at its first
    // evaluation after the delay.
    tween->duration = std::max(0.0f, duration);
    return tween;
}

// Moves a value of `target`, read by `get` when the tween begins, to `to`.
template <class T, class V, class Get, class Set>
Tween Property(T& target, V to, float duration, Get get, Set set) {
    auto tween = NewTweener(target, duration);
    // Shared because begin and apply are separate closures: one fills the start value, the other
    // reads it. Playable calls Begin before it first shows anything, so apply finds the value set.
    auto from = std::make_shared<V>();
    const Ref<T> ref(&target);
    tween->begin = [ref, from, get] {
        if (ref) *from = get(*ref);
    };
    tween->apply = [ref, from, to, set](float progress) {
        if (ref) set(*ref, Mix(*from, to, progress));
    };
    return Launch(tween);
}

// Where a punch stands at `progress`: out to the punch (1), back past the start by
// `elasticity` of a smaller swing, out again, and so on, fading to rest at the end.
float PunchAt(float progress, int vibrato, float elasticity) {
    // One swing more than vibrato, so 0 or less still gives a single push out and back. With
    // vibrato 1 and elasticity 1 the points are 0, 1, -0.5, 0; progress 0.5 lies 1.5 segments
    // along, halfway from 1 to -0.5, which gives 0.25.
    const int swings = std::max(vibrato, 0) + 1;
    const auto point = [&](int i) -> float {  // 0 = rest, 1..swings = the swings' ends, swings + 1 = rest
        if (i <= 0 || i > swings) return 0;
        const float amplitude = 1 - static_cast<float>(i - 1) / swings;
        return (i % 2 == 1 ? 1 : -elasticity) * amplitude;
    };
    const float along = std::clamp(progress, 0.0f, 1.0f) * (swings + 1);
    // At progress 1 the index would be one too high; held at the last segment, Mix gets t = 1 and
    // returns exactly 0.
    const int segment = std::min(static_cast<int>(along), swings);
    return Mix(point(segment), point(segment + 1), along - segment);
}

}  // namespace

Tween MoveAnchored(GameObject& target, Vector2 to, float duration) {
    return Property(
        target, to, duration, [](GameObject& g) { return g.Rect().anchoredPosition; },
        [](GameObject& g, const Vector2& v) { g.Rect().anchoredPosition = v; });
}

Tween MoveAnchoredX(GameObject& target, float to, float duration) {
    return Property(
        target, to, duration, [](GameObject& g) { return g.Rect().anchoredPosition.x; },
        [](GameObject& g, float v) { g.Rect().anchoredPosition.x = v; });
}

Tween MoveAnchoredY(GameObject& target, float to, float duration) {
    return Property(
        target, to, duration, [](GameObject& g) { return g.Rect().anchoredPosition.y; },
        [](GameObject& g, float v) { g.Rect().anchoredPosition.y = v; });
}

Tween MoveLocal(GameObject& target, Vector2 to, float duration) {
    return Property(target, to, duration, LocalPosition, SetLocalPosition);
}

Tween MoveLocalX(GameObject& target, float to, float duration) {
    return Property(
        target, to, duration, [](GameObject& g) { return LocalPosition(g).x; },
        [](GameObject& g, float v) {
            // The other axis is read afresh at each write, so tweens on x and y can run side by
            // side.
            SetLocalPosition(g, {v, LocalPosition(g).y});
        });
}

Tween MoveLocalY(GameObject& target, float to, float duration) {
    return Property(
        target, to, duration, [](GameObject& g) { return LocalPosition(g).y; },
        [](GameObject& g, float v) {
            SetLocalPosition(g, {LocalPosition(g).x, v});
        });
}

Tween Scale(GameObject& target, Vector3 to, float duration) {
    return Property(
        target, to, duration, [](GameObject& g) { return g.Rect().localScale; },
        [](GameObject& g, const Vector3& v) { g.Rect().localScale = v; });
}

Tween Scale(GameObject& target, float to, float duration) {
    return Scale(target, Vector3{to, to, to}, duration);
}

Tween Rotate(GameObject& target, float degrees, float duration) {
    // Angles blend as plain numbers, not the shorter way round: 350 to 10 turns back through 180.
    return Property(
        target, degrees, duration, [](GameObject& g) { return g.Rect().localRotation; },
        [](GameObject& g, float v) { g.Rect().localRotation = v; });
}

Tween PunchScale(GameObject& target, Vector3 punch, float duration, int vibrato, float elasticity) {
    auto tween = NewTweener(target, duration);
    auto rest = std::make_shared<Vector3>();
    const Ref<GameObject> ref(&target);
    tween->begin = [ref, rest] {
        if (ref) *rest = ref->Rect().localScale;
    };
    tween->apply = [ref, rest, punch, vibrato, elasticity](float progress) {
        if (!ref) return;
        const float k = PunchAt(progress, vibrato, std::clamp(elasticity, 0.0f, 1.0f));
        // Computed from the stored rest scale, not the current one, so steps do not add up and k =
        // 0 restores the rest.
        ref->Rect().localScale = {rest->x + punch.x * k, rest->y + punch.y * k, rest->z + punch.z * k};
    };
    return Launch(tween);
}

// The templates in Tween.h only let alpha and colour targets through.
Tween detail::Fade(Component& target, float to, float duration) {
    // The interface is a base beside Component, not below it, so the cast has to be dynamic.
    return Property(
        target, to, duration, [](Component& c) { return dynamic_cast<IAlphaTarget*>(&c)->GetAlpha(); },
        [](Component& c, float v) { dynamic_cast<IAlphaTarget*>(&c)->SetAlpha(v); });
}

Tween detail::Tint(Component& target, Color to, float duration) {
    // Alpha moves with the other channels, so a Fade on the same widget is overwritten whenever
    // the Tint is applied after it.
    return Property(
        target, to, duration, [](Component& c) { return dynamic_cast<IColorTarget*>(&c)->GetColor(); },
        [](Component& c, const Color& v) { dynamic_cast<IColorTarget*>(&c)->SetColor(v); });
}

Tween Value(Object& target, float from, float to, float duration, std::function<void(float)> set) {
    auto tween = NewTweener(target, duration);
    // There is no begin because the start is given by the caller; an empty set leaves a tween that
    // only takes time.
    tween->apply = [from, to, set = std::move(set)](float progress) {
        if (set) set(Mix(from, to, progress));
    };
    return Launch(tween);
}

Sequence MakeSequence(Object& owner) {
    auto sequence = std::make_shared<detail::SequencePlayable>();
    sequence->target = owner.Handle();
    // Added while still empty, which works because nothing is evaluated until the manager's next
    // step.
    detail::Manager().Add(sequence);
    return Sequence(sequence);
}

int Kill(int id) {
    return detail::Manager().Kill(id);
}

int KillTarget(const Object& target) {
    // Matches the exact handle: a Fade or Tint is found through its component, not through the
    // GameObject.
    return detail::Manager().KillTarget(target.Handle());
}

bool IsTweening(const Object& target) {
    return detail::Manager().IsTweening(target.Handle());
}

}  // namespace engine::tween
