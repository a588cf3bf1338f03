#pragma once
// NetworkTime: the device's UTC clock as the game reads it. Start-up resets it.
class NetworkTime {
public:
    static void Reset();
};
