#pragma once
// Latency and fault switches shared by the stand-ins. Each stand-in names its operations
// in an enum and inherits these switches for them: tests make a request fail, or lose it
// so that no answer ever comes, and set how many frames an answer takes.
#include <algorithm>
#include <functional>
#include <map>

#include "kits/Dispatcher.h"

namespace kits {

enum class Fault {
    None,         // answers normally
    Fail,         // answers with a failure: refused sign-in, failed request, no fill
    NeverAnswer,  // the request is lost: no answer ever arrives
};

template <class Operation>
class FaultInjection {
public:
    explicit FaultInjection(Dispatcher& dispatcher) : dispatcher(dispatcher) {}

    void SetLatencyFrames(int frames) { latencyFrames = std::max(1, frames); }
    int LatencyFrames() const { return latencyFrames; }

    void SetFault(Operation operation, Fault fault) { faults[operation] = fault; }
    Fault FaultOf(Operation operation) const {
        auto it = faults.find(operation);
        return it == faults.end() ? Fault::None : it->second;
    }

    // For the stand-ins: answers a request after the latency with whether it failed, or
    // never when its operation is set to be lost. The fault is the one set at request time.
    void Answer(Operation operation, std::function<void(bool failed)> answer) {
        const Fault fault = FaultOf(operation);
        if (fault == Fault::NeverAnswer) return;
        dispatcher.Post(latencyFrames,
                        [answer = std::move(answer), failed = fault == Fault::Fail] { answer(failed); });
    }

    // For the stand-ins: a result no fault applies to (a local step), after the latency.
    void Later(std::function<void()> delivery) { dispatcher.Post(latencyFrames, std::move(delivery)); }

private:
    Dispatcher& dispatcher;
    int latencyFrames = 1;
    std::map<Operation, Fault> faults;
};

}  // namespace kits
