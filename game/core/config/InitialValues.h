#pragma once
// InitialValues: the starting gems and tickets of a new player, from the remote
// configuration. OnUpdate is raised each time a payload arrives; the save game applies
// the values once. For now only the event exists; the payload comes with the configuration.
#include "engine/events/Event.h"

class InitialValues {
public:
    static inline engine::Event<> OnUpdate;
};
