#pragma once
// RemoteValueOwners: the services that take a remote-configuration value, most of them in
// layers above the online layer. The backend decides when and in which order each key is
// handed over; the owner parses its text. Before it is installed nothing takes a value.
#include <string>
#include <string_view>

class RemoteValueOwners {
public:
    virtual ~RemoteValueOwners() = default;
    // The value of one key, passed unchanged.
    virtual void Load(std::string_view /*key*/, const std::string& /*text*/) {}
};
