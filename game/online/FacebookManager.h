#pragma once
// FacebookManager: the social-network sign-in, a component of the core object. Init
// starts the social kit (or, when it is already up, activates the app at once) and
// raises OnInitalized when that has finished, whatever the outcome; the launch counts
// it as one wrapper reporting.
#include "engine/core/Component.h"
#include "engine/events/Event.h"

class FacebookManager : public engine::Component {
public:
    static inline engine::Event<> OnInitalized;  // spelled so

    void Init();
    void LogOutDeveloper();  // logs out when the kit is up and a user is logged in
};
