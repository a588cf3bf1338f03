#pragma once
// The backend stand-in's operations for fault injection. One link (latency and faults)
// serves every backend service, as one network connection would. While the engine's
// reachability says "not reachable", every request that needs the service fails, as a
// hosted service's would; the dependency check is local and still answers.
#include "kits/Faults.h"

namespace kits {

enum class BackendOperation {
    DependencyCheck,  // Fail: the kit reports itself unusable
    SignIn,           // Fail: the sign-in is refused
    Read,             // database reads
    Write,            // database sets and updates
    Remove,           // database removals
    Fetch,            // remote-configuration fetches (Fail: status Failure; NeverAnswer: stays Pending)
};

class BackendLink : public FaultInjection<BackendOperation> {
public:
    using FaultInjection::FaultInjection;

    void Answer(BackendOperation operation, std::function<void(bool failed)> answer);
};

}  // namespace kits
