#pragma once
// Network reachability as the phone reports it. A setting: the desktop build does not
// probe the network; tests switch it off to take the offline paths.
namespace engine::device {

enum class Reachability {
    NotReachable,
    ViaCarrierData,
    ViaLocalNetwork,  // the default
};

Reachability NetworkReachability();
void SetNetworkReachability(Reachability reachability);
inline bool IsNetworkReachable() {
    return NetworkReachability() != Reachability::NotReachable;
}

}  // namespace engine::device
