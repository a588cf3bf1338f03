#pragma once
// The composition root's own implementations of the core's ports; PortAdapters.cpp
// installs them with the adapters of the other layers.
#include <string>

#include "game/core/ports/CoreServices.h"
#include "game/core/ports/LeavingNotifications.h"
#include "game/core/ports/PurchaseCrediter.h"
#include "game/online/ports/RemoteValueOwners.h"

class CoreServiceWiring : public CoreServices {
public:
    bool Build(engine::GameObject& core) override;
};

class PurchaseCrediting : public PurchaseCrediter {
public:
    bool Credit(const std::string& productId) override;
};

class NotificationScheduling : public LeavingNotifications {
public:
    void Update(bool paused) override;
};

class RemoteValueHandOut : public RemoteValueOwners {
public:
    void Load(std::string_view key, const std::string& text) override;
};
