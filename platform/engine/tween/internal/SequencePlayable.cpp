#include "engine/tween/internal/SequencePlayable.h"

#include <algorithm>

namespace engine::tween::detail {

bool SequencePlayable::Alive() const {
    if (!Playable::Alive()) return false;
    return std::all_of(items.begin(), items.end(),
                       [](const Item& i) { return !i.playable || i.playable->Alive(); });
}

void SequencePlayable::Show(double from, double to, bool withFrom) {
    const bool forwards = to >= from;
    const auto between = [&](double t) {
        return forwards ? (t > from || (withFrom && t == from)) && t <= to
                        : (t < from || (withFrom && t == from)) && t >= to;
    };
    std::vector<double> stops{to};
    for (const auto& item : items) {
        for (double t : {item.at, item.at + Span(item)}) {
            if (between(t)) stops.push_back(t);
        }
    }
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    if (!forwards) std::reverse(stops.begin(), stops.end());
    double previous = from;
    for (double at : stops) {
        Stop(at, previous, from, withFrom, forwards);
        if (Dead()) return;
        previous = at;
    }
}

// Brings every item that overlaps the way from `previous` to `at` there, and sends
// the callbacks placed exactly at `at`.
void SequencePlayable::Stop(double at, double previous, double from, bool withFrom, bool forwards) {
    const double low = std::min(at, previous), high = std::max(at, previous);
    const std::size_t count = items.size();
    for (std::size_t n = 0; n < count; ++n) {
        const Item& item = items[forwards ? n : count - 1 - n];
        if (item.playable) {
            if (!item.playable->Alive()) {
                killed = true;  // a target inside died: the whole sequence goes with it
                return;
            }
            const double span = Span(item);
            if (item.at <= high && item.at + span >= low)
                item.playable->Evaluate(std::clamp(at - item.at, 0.0, span));
        } else if (item.at == at && (item.at != from || withFrom)) {
            item.callback();
        }
        if (Dead()) return;
    }
}

void SequencePlayable::JumpTo(double position) {
    // Backwards, so that of several tweens on one value the earliest has the last word.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->playable) it->playable->JumpToTime(std::clamp(position - it->at, 0.0, Span(*it)));
    }
}

}  // namespace engine::tween::detail
