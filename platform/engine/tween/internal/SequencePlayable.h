#pragma once
// Internal: a sequence, a timeline of tweens, inner sequences and callbacks. Moving
// along it stops at every time where something starts, ends or is called, so that
// they happen in time order, and at one time in the order they were added (in
// reverse when running backwards).
#include <memory>
#include <vector>

#include "engine/tween/internal/Playable.h"

namespace engine::tween::detail {

class SequencePlayable final : public Playable {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<Playable> playable;  // or else
        std::function<void()> callback;
    };

    std::vector<Item> items;
    double end = 0;     // where Append places the next item; the length of one loop
    double lastAt = 0;  // where the item placed last starts, for Join

    bool Alive() const override;
    double LoopDuration() const override { return end; }

protected:
    void Show(double from, double to, bool withFrom) override;
    void JumpTo(double position) override;

private:
    static double Span(const Item& item) { return item.playable ? item.playable->TotalDuration() : 0; }
    void Stop(double at, double previous, double from, bool withFrom, bool forwards);
};

}  // namespace engine::tween::detail
