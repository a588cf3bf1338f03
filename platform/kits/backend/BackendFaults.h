#pragma once
// The backend stand-in's operations for fault injection. One link (latency and faults)
// serves every backend service, as one network connection would.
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

using BackendLink = FaultInjection<BackendOperation>;

}  // namespace kits
