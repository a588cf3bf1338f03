/*
 * Puts the device's real reachability ahead of the injected faults: while offline, a request fails
 * on a later frame without the fault switches being consulted.
 */
#include "kits/backend/BackendFaults.h"

#include "engine/device/Network.h"

namespace kits {

void BackendLink::Answer(BackendOperation operation, std::function<void(bool failed)> answer) {
    if (operation != BackendOperation::DependencyCheck && !engine::device::IsNetworkReachable()) {
        Later([answer = std::move(answer)] { answer(true); });
        return;
    }
    FaultInjection::Answer(operation, std::move(answer));
}

}  // namespace kits
