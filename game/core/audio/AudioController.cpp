/*
 * Builds the sound player of a run and answers its questions about names. Awake asks the current
 * factory for a player and gives it a resolver; the player calls that back with a name, and
 * Resolve turns the template's entry into a full path, volume, channel and loop flag. The factory
 * therefore has to be set before the controller awakes, as a later change does not reach an
 * existing player.
 */
#include "game/core/audio/AudioController.h"

#include "engine/core/Ref.h"
#include "engine/core/TestReset.h"
#include "engine/files/SafePath.h"
#include "engine/resources/Resources.h"
#include "engine/templates/ComponentType.h"

static const engine::ComponentRegistration<AudioController> registration("AudioController");

namespace {

AudioController::PlayerFactory& Factory() {
    // A static inside the function is built on first use, so code that runs during static
    // initialisation can already call this.
    static AudioController::PlayerFactory factory = engine::audio::OpenAudio;
    return factory;
}

engine::Ref<AudioController>& Current() {
    static engine::Ref<AudioController> current;
    return current;
}

// Tests never open the sound device unless they ask for a player of their own.
engine::TestReset reset{[] {
    Factory() = [](engine::audio::SoundResolver) { return engine::audio::CreateSilentAudio(); };
    Current() = nullptr;
}};

}  // namespace

void AudioController::Sound::Describe(engine::Fields<Sound>& fields) {
    fields.Field("file", &Sound::file)
        .Field("volume", &Sound::volume)
        .Field("ambience", &Sound::ambience)
        .Field("loop", &Sound::loop);
}

void AudioController::Describe(engine::ComponentType<AudioController>& type) {
    type.Field("sounds", &AudioController::sounds);
}

void AudioController::SetPlayerFactory(PlayerFactory factory) {
    Factory() = std::move(factory);
}

AudioController* AudioController::Instance() {
    return Current().Get();
}

std::optional<engine::audio::SoundItem> AudioController::Resolve(std::string_view name) const {
    const auto it = sounds.find(std::string(name));
    // The path is checked at each lookup, so one bad entry silences only its own name.
    if (it == sounds.end() || !engine::files::IsSafeRelativePath(it->second.file)) return std::nullopt;
    const Sound& sound = it->second;
    return engine::audio::SoundItem{
        engine::Resources::Root() / sound.file, sound.volume,
        sound.ambience ? engine::audio::SoundChannel::Ambience : engine::audio::SoundChannel::Effects,
        sound.loop};
}

void AudioController::Awake() {
    engine::DontDestroyOnLoad(&Owner());
    // The resolver reaches this controller through a Ref: a player kept past it finds nothing.
    engine::Ref<AudioController> self = this;
    player = Factory()([self](std::string_view name) -> std::optional<engine::audio::SoundItem> {
        return self ? self->Resolve(name) : std::nullopt;
    });
    // A factory may return null; the silent player then steps in, because Player() dereferences
    // the pointer unchecked.
    if (!player) player = engine::audio::CreateSilentAudio();
    // Published last, so whoever gets the controller from Instance() finds its player ready.
    Current() = this;
}
