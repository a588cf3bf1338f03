#pragma once
// Tweens: values moved from where they are to a target over a time, with an easing
// curve. Each call below starts one tween on an object and answers a handle to set
// it up with, in the same frame:
//
//   engine::tween::Scale(*scaleTarget, 0.95f, 0.02f);                      // eases OutQuad
//   engine::tween::Fade(*label, 0, 2).SetEase(engine::tween::Ease::InBack).SetId(1);
//   engine::tween::MoveAnchoredY(*panel, -1000, 0.7f)
//       .SetEase(engine::tween::Ease::InOutQuart)
//       .OnComplete([self = engine::Ref<Shop>(this)] { if (self) self->Closed(); });
//   engine::tween::MakeSequence(*this)
//       .Append(engine::tween::MoveLocalX(*presenter, 0, 0.65f))
//       .AppendInterval(0.15f)
//       .Append(engine::tween::Scale(*bubble, 1, 0.2f))
//       .AppendCallback([] { ... });
//
// Lifetime: a tween belongs to its target (the object or component it moves) and,
// when set, its link; when either is destroyed the tween dies silently, and none of
// its callbacks runs again, so a callback never reaches into a destroyed object
// through them. A sequence belongs to its owner and dies with it or with the target
// of any tween inside it. Handles are weak: a finished or killed tween's handle does
// nothing. Kill by id or target reaches the tweens and sequences at the top level,
// not those placed inside a sequence.
//
// Time: tweens advance once a frame, at the start of the animation step (Engine.h:
// after Update and the routines, before clip players, animators and LateUpdate), by
// the scaled frame time, or by the unscaled one after SetUnscaled(). A tween started
// before the step of a frame moves by that whole frame's time. Start values are read
// when a tween begins to move (after its delay), so a tween may follow another one
// on the same value.
//
// Loops: SetLoops(n) plays n times (-1: for ever); Restart jumps back to the start,
// Yoyo runs back and forth. OnComplete runs once, after the last loop. The delay comes
// once, before the first loop.
//
// Sequences: Append places a tween (or sequence) after everything so far, Join beside
// the one placed last, Insert at a time; AppendInterval leaves a gap; AppendCallback
// and InsertCallback call at a time. At any one time, tweens reach their ends and
// callbacks run in the order they were added. Only a tween that has not started may
// be placed, and from then on the sequence runs it; its own delay and (finite) loops
// count inside the sequence.
#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Targets.h"

namespace engine::tween {

enum class LoopType {
    Restart,  // every loop from the start
    Yoyo,     // every other loop backwards
};

class Sequence;

namespace detail {
class Playable;

class HandleBase {
public:
    std::shared_ptr<Playable> Core() const;  // none once finished or killed

protected:
    HandleBase() = default;
    explicit HandleBase(const std::shared_ptr<Playable>& core) : core_(core) {}
    std::weak_ptr<Playable> core_;
};

// What tweens and sequences share; each setter answers the handle for chaining.
template <class Self>
class Handle : public HandleBase {
public:
    Self& SetDelay(float seconds);
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    Self& SetId(int id);                      // for Kill(id)
    Self& SetUnscaled(bool unscaled = true);  // real time: runs on when the time scale is 0
    Self& SetLink(Object& link);              // dies with this object too
    Self& OnComplete(std::function<void()> callback);

    void Kill();            // no callback runs; a tween inside a sequence dies with the sequence only
    bool IsActive() const;  // waiting or running: not finished and not killed

protected:
    using HandleBase::HandleBase;
};
}  // namespace detail

class Tween : public detail::Handle<Tween> {
public:
    Tween() = default;
    explicit Tween(const std::shared_ptr<detail::Playable>& core)
        : Handle(core) {}       // made by the calls below
    Tween& SetEase(Ease ease);  // OutQuad unless set
};

class Sequence : public detail::Handle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<detail::Playable>& core)
        : Handle(core) {}  // made by MakeSequence
    Sequence& Append(const Tween& tween);
    Sequence& Append(const Sequence& sequence);
    Sequence& Join(const Tween& tween);
    Sequence& Join(const Sequence& sequence);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& Insert(float at, const Sequence& sequence);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    enum class Where { End, BesideLast, At };
    Sequence& Place(const HandleBase& item, Where where, float at);
};

// The rectangle's anchoredPosition, all of it or one axis.
Tween MoveAnchored(GameObject& target, Vector2 to, float duration);
Tween MoveAnchoredX(GameObject& target, float to, float duration);
Tween MoveAnchoredY(GameObject& target, float to, float duration);
// The position in the parent's space (Targets.h: anchoredPosition + AnchorOffset).
Tween MoveLocal(GameObject& target, Vector2 to, float duration);
Tween MoveLocalX(GameObject& target, float to, float duration);
Tween MoveLocalY(GameObject& target, float to, float duration);
Tween Scale(GameObject& target, Vector3 to, float duration);
Tween Scale(GameObject& target, float to, float duration);  // every axis
Tween Rotate(GameObject& target, float degrees, float duration);
// Shakes the scale by `punch` and back to where it was: `vibrato` swings, each
// `elasticity` (0..1) as far to the other side as towards the punch, fading out.
Tween PunchScale(GameObject& target, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Opacity or colour of a widget (Targets.h); the component is the target.
template <class T>
requires std::derived_from<T, Component> && std::derived_from<T, IAlphaTarget> Tween Fade(T& target, float to,
                                                                                          float duration);
template <class T>
requires std::derived_from<T, Component> && std::derived_from<T, IColorTarget> Tween Tint(T& target, Color to,
                                                                                          float duration);
// Any float: `set` receives the value each frame. `target` owns it: it dies with it.
Tween Value(Object& target, float from, float to, float duration, std::function<void(float)> set);

Sequence MakeSequence(Object& owner);

int Kill(int id);                      // every tween and sequence with the id; how many
int KillTarget(const Object& target);  // every tween on it, and every sequence it owns
bool IsTweening(const Object& target);

// ---- template definitions ----

namespace detail {
Tween Fade(Component& target, float to, float duration);
Tween Tint(Component& target, Color to, float duration);
}  // namespace detail

template <class T>
requires std::derived_from<T, Component> && std::derived_from<T, IAlphaTarget> Tween Fade(T& target, float to,
                                                                                          float duration) {
    return detail::Fade(target, to, duration);
}

template <class T>
requires std::derived_from<T, Component> && std::derived_from<T, IColorTarget> Tween Tint(T& target, Color to,
                                                                                          float duration) {
    return detail::Tint(target, to, duration);
}

}  // namespace engine::tween
