#pragma once
// PlaySound: lets a template play a sound from an animation or button event: the event
// calls the method "PlaySoundEvent", which plays `sound` through AudioManager.
#include <string>

#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class PlaySound : public engine::Component {
public:
    std::string sound;  // template field "sound"

    void PlaySoundEvent();
    static void Describe(engine::ComponentType<PlaySound>& type);
};
