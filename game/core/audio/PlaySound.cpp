/*
 * Connects a template's event to AudioManager by registering the method and the sound's name under
 * the texts that templates use.
 */
#include "game/core/audio/PlaySound.h"

#include "engine/templates/ComponentType.h"
#include "game/core/audio/AudioManager.h"

static const engine::ComponentRegistration<PlaySound> registration("PlaySound");

void PlaySound::PlaySoundEvent() {
    AudioManager::Play(sound);
}

void PlaySound::Describe(engine::ComponentType<PlaySound>& type) {
    type.Field("sound", &PlaySound::sound).Method("PlaySoundEvent", &PlaySound::PlaySoundEvent);
}
