/*
 * Keeps the top-level tweens and sequences in one list and steps them on each Advance. Killing
 * only sets a flag, so entries stay in place during the walk. A sweep at the end removes the
 * killed and finished ones, and those a sequence has taken over.
 */
#include "engine/tween/internal/TweenManager.h"

#include <algorithm>

#include "engine/internal/EngineState.h"
#include "engine/time/Time.h"
#include "engine/tween/internal/Playable.h"

namespace engine::tween::detail {
namespace {

bool Running(const Playable& p) {
    return !p.nested && !p.killed && !p.Completed();
}

}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenManager& Manager() {
    return engine::detail::State().tweens;
}

void TweenManager::Add(std::shared_ptr<Playable> playable) {
    running_.push_back(std::move(playable));
}

void TweenManager::Advance() {
    // Tweens started by callbacks during this step wait for the next one.
    const std::size_t count = running_.size();
    // Walked by index, since a callback that starts a tween calls Add, which may move the vector's
    // storage and break iterators.
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Playable> p = running_[i];  // a callback may drop it from the list
        if (!Running(*p)) continue;
        if (!p->Alive()) {
            p->killed = true;
            continue;
        }
        p->elapsed += p->unscaled ? Time::UnscaledDeltaTime() : Time::DeltaTime();
        p->Evaluate(p->elapsed);
    }
    std::erase_if(running_, [](const std::shared_ptr<Playable>& p) { return !Running(*p); });
}

template <class Matches>
int TweenManager::KillWhere(Matches matches) {
    int killed = 0;
    for (const auto& p : running_) {
        if (Running(*p) && matches(*p)) {
            p->killed = true;
            ++killed;
        }
    }
    return killed;
}

int TweenManager::Kill(int id) {
    // An unset id is an empty optional and equals no int, so tweens without an id are passed over.
    return KillWhere([id](const Playable& p) { return p.id == id; });
}

int TweenManager::KillTarget(ObjectHandle target) {
    return KillWhere([target](const Playable& p) { return p.target == target; });
}

bool TweenManager::IsTweening(ObjectHandle target) const {
    // A tween whose target was destroyed stays listed until the next Advance, hence the Alive
    // check.
    return std::any_of(running_.begin(), running_.end(),
                       [&](const auto& p) { return Running(*p) && p->target == target && p->Alive(); });
}

}  // namespace engine::tween::detail
