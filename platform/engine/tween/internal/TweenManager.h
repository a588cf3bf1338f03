#pragma once
// Internal: the tweens and sequences running at the top level, held by the engine
// state and advanced by the engine once a frame (Tween.h says when).
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine::tween::detail {

class Playable;

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<Playable> playable);
    void Advance();  // one frame
    int Kill(int id);
    int KillTarget(ObjectHandle target);
    bool IsTweening(ObjectHandle target) const;

private:
    template <class Matches>
    int KillWhere(Matches matches);

    std::vector<std::shared_ptr<Playable>> running_;
};

TweenManager& Manager();  // the running engine's

}  // namespace engine::tween::detail
