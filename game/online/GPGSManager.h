#pragma once
// GPGSManager: the store's games-service sign-in, a component of the core object. Init
// configures it with server authorisation codes, activates it and reports at once
// (OnInitalized is raised inside Init, which is why the launch runner subscribes
// before start-up).
#include "engine/core/Component.h"
#include "engine/events/Event.h"

class GPGSManager : public engine::Component {
public:
    static inline engine::Event<> OnInitalized;  // spelled so

    void Init();
    void LogoutDeveloper();  // signs out of the games service
};
