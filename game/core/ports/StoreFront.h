#pragma once
// StoreFront: the store, as the save game and the runners need it: opened when a gem
// payment falls short or a screen asks for it, and its product ids for finding earlier
// purchases. The rewards layer implements it; before that the store never opens.
#include <functional>
#include <optional>
#include <string>
#include <vector>

class StoreFront {
public:
    virtual ~StoreFront() = default;
    // onClose runs when the store closes; a store that cannot open drops it.
    virtual void Open(std::function<void()> /*onClose*/) {}
    virtual std::optional<std::vector<std::string>> InAppProductIds() { return std::nullopt; }
};
