/*
 * Implements the chained setters of tweens and sequences and the building of a sequence's
 * timeline. A handle refers weakly to its playable, so each call locks it first and does nothing
 * once it is gone. Items go onto the timeline through Place or the callback methods, which keep
 * two marks: end, where the next appended item starts, and lastAt, where a joined one starts.
 */
#include <algorithm>

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/internal/SequencePlayable.h"
#include "engine/tween/internal/TweenManager.h"
#include "engine/tween/internal/Tweener.h"

namespace engine::tween {
namespace detail {

// The returned pointer keeps the playable alive for the rest of the caller's work; it is null once
// the playable has been destroyed.
std::shared_ptr<Playable> HandleBase::Core() const {
    return core_.lock();
}

template <class Self>
Self& Handle<Self>::SetDelay(float seconds) {
    if (auto c = Core(); c && !c->Started()) c->delay = std::max(0.0f, seconds);
    return static_cast<Self&>(*this);
}

template <class Self>
Self& Handle<Self>::SetLoops(int count, LoopType type) {
    if (auto c = Core(); c && !c->Started()) {
        // Negative counts all become -1, which means endless, and 0 becomes 1.
        c->loops = count < 0 ? -1 : std::max(count, 1);
        c->loopType = type;
    }
    return static_cast<Self&>(*this);
}

template <class Self>
Self& Handle<Self>::SetId(int id) {
    if (auto c = Core()) c->id = id;
    return static_cast<Self&>(*this);
}

template <class Self>
Self& Handle<Self>::SetUnscaled(bool unscaled) {
    if (auto c = Core()) c->unscaled = unscaled;
    return static_cast<Self&>(*this);
}

template <class Self>
Self& Handle<Self>::SetLink(Object& link) {
    if (auto c = Core()) c->link = link.Handle();
    return static_cast<Self&>(*this);
}

template <class Self>
Self& Handle<Self>::OnComplete(std::function<void()> callback) {
    if (auto c = Core()) c->onComplete = std::move(callback);
    return static_cast<Self&>(*this);
}

template <class Self>
void Handle<Self>::Kill() {
    auto c = Core();
    if (!c) return;
    if (c->nested) {
        log::Debug("a tween inside a sequence dies only with the sequence");
        return;
    }
    // Only sets the mark; the playable is not removed here.
    c->killed = true;
}

template <class Self>
bool Handle<Self>::IsActive() const {
    const auto c = Core();
    return c && !c->killed && !c->Completed();
}

// The member templates are defined in this source file, so each handle type must be instantiated
// here for other sources to link. A new handle type needs its own line.
template class Handle<Tween>;
template class Handle<Sequence>;

}  // namespace detail

Tween& Tween::SetEase(Ease ease) {
    // The cast is unchecked and relies on a Tween handle referring only to a Tweener.
    if (auto c = Core()) static_cast<detail::Tweener&>(*c).ease = ease;
    return *this;
}

namespace {

// The sequence's timeline while it may still be filled: not started, not placed.
detail::SequencePlayable* Editable(const std::shared_ptr<detail::Playable>& core) {
    if (!core) return nullptr;
    auto& sequence = static_cast<detail::SequencePlayable&>(*core);
    if (sequence.nested || sequence.elapsed > 0) {
        log::Debug("a sequence that has started or is placed takes nothing more");
        return nullptr;
    }
    return &sequence;
}

}  // namespace

Sequence& Sequence::Place(const HandleBase& item, Where where, float at) {
    const auto core = Core();
    const auto child = item.Core();
    detail::SequencePlayable* sequence = Editable(core);
    if (!sequence || !child) return *this;
    // Comparing with core keeps a sequence from containing itself, and nested keeps an item from
    // being placed twice. A refused child is left unchanged and can still play on its own.
    if (child == core || child->nested || child->elapsed > 0 || child->killed) {
        log::Debug("only a tween that has not started may be placed in a sequence");
        return *this;
    }
    // Has to come before TotalDuration is read below, since the timeline needs a finite end.
    if (child->loops < 0) {
        log::Debug("a tween that loops for ever plays once in a sequence");
        child->loops = 1;
    }
    child->nested = true;
    // Append 2 s, Join 3 s, Append 1 s: the starts are 0, 0 and 3, and end goes 2, 3, 4.
    const double start = where == Where::End          ? sequence->end
                         : where == Where::BesideLast ? sequence->lastAt
                                                      : std::max(0.0f, at);
    sequence->items.push_back({start, child, {}});
    sequence->lastAt = start;
    // The end only ever grows, so inserting a short item early does not pull later appends
    // forward. The child's duration is read once, here, so whatever it depends on should be set
    // before placing.
    sequence->end = std::max(sequence->end, start + child->TotalDuration());
    return *this;
}

Sequence& Sequence::Append(const Tween& tween) {
    return Place(tween, Where::End, 0);
}
Sequence& Sequence::Append(const Sequence& sequence) {
    return Place(sequence, Where::End, 0);
}
Sequence& Sequence::Join(const Tween& tween) {
    return Place(tween, Where::BesideLast, 0);
}
Sequence& Sequence::Join(const Sequence& sequence) {
    return Place(sequence, Where::BesideLast, 0);
}
Sequence& Sequence::Insert(float at, const Tween& tween) {
    return Place(tween, Where::At, at);
}
Sequence& Sequence::Insert(float at, const Sequence& sequence) {
    return Place(sequence, Where::At, at);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* sequence = Editable(Core())) {
        // Takes the old end, so a Join after the interval starts together with the gap, not behind
        // it.
        sequence->lastAt = sequence->end;
        sequence->end += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* sequence = Editable(Core()); sequence && callback) {
        // A callback takes no time and end stays put, so an item appended next starts at the same
        // moment.
        sequence->items.push_back({sequence->end, nullptr, std::move(callback)});
        sequence->lastAt = sequence->end;
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (auto* sequence = Editable(Core()); sequence && callback) {
        const double start = std::max(0.0f, at);
        sequence->items.push_back({start, nullptr, std::move(callback)});
        sequence->lastAt = start;
        // A callback past the end lengthens the sequence: with end at 2 and a callback at 5, the
        // next append starts at 5.
        sequence->end = std::max(sequence->end, start);
    }
    return *this;
}

}  // namespace engine::tween
