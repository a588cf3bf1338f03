// The SDL2_mixer backend, and the choice between it and the silent one.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/log/Log.h"

namespace engine::audio {
namespace {

// Sizes both the mixer's channel pool and playing_, so a channel number returned by SDL2_mixer can
// index playing_ directly.
constexpr int kChannels = 16;

// Scales 0 to 1 onto 0 to MIX_MAX_VOLUME (128), rounded: 0.5 gives 64, 1.7 is clamped to 128. The
// lower clamp matters too, because SDL2_mixer takes a negative volume as a query and would leave
// the old one set.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerAudio final : public AudioPlayer {
public:
    // Null means no mixer could be had, and OpenAudio then falls back to the silent player. Each
    // failing step undoes the ones before it, so a later attempt starts from a clean state.
    static std::unique_ptr<AudioPlayer> Open(SoundResolver resolver) {
        if (deviceOpen_) {
            log::Warning("audio is already open; this player stays silent");
            return nullptr;
        }
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::Info(std::string("no audio device: ") + SDL_GetError());
            return nullptr;
        }
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
            log::Info(std::string("no audio device: ") + Mix_GetError());
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return nullptr;
        }
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // WAV needs no decoder; a missing one fails its files only
        Mix_AllocateChannels(kChannels);
        // Set only once the device is open, so a failed attempt does not block the next; the
        // destructor clears it.
        deviceOpen_ = true;
        return std::unique_ptr<AudioPlayer>(new MixerAudio(std::move(resolver)));
    }

    ~MixerAudio() override {
        // Playback stops before any chunk or music is freed, since the mixer reads their memory
        // while playing, and the files are freed while the device is still open.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [name, effect] : effects_) {
            if (effect.chunk) Mix_FreeChunk(effect.chunk);
        }
        for (auto& [name, music] : music_) {
            if (music.music) Mix_FreeMusic(music.music);
        }
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen_ = false;
    }

    void PlayEffect(std::string_view name) override {
        const Effect& effect = FindEffect(name);
        // A sound refused because ambience is off is not remembered: switching the channel on
        // later does not start it.
        if (!effect.chunk || (effect.item.channel == SoundChannel::Ambience && !ambienceOn_)) return;
        const int channel = Mix_PlayChannel(-1, effect.chunk, effect.item.loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return;  // every channel busy: this one is dropped
        // The channel is known only after the start, and it keeps the volume of the sound it
        // played before, so each start sets its own.
        Mix_Volume(channel, MixerVolume(effect.item.volume));
        // The entry stays after the sound ends, so a reader must also ask Mix_Playing whether it
        // is still current.
        playing_[channel] = {std::string(name), effect.item.channel};
    }

    void PlayMusic(std::string_view name) override {
        if (!musicOn_) return;
        Mix_HaltMusic();
        // Cleared before the lookup: a name that cannot be loaded still ends the old piece, and
        // IsPlaying then reports no music. The new name is stored only when playback really
        // starts.
        currentMusic_.clear();
        const Music& music = FindMusic(name);
        if (!music.music) return;
        Mix_VolumeMusic(MixerVolume(music.volume));
        if (Mix_PlayMusic(music.music, -1) == 0) currentMusic_ = name;
    }

    void StopMusic() override {
        Mix_HaltMusic();
        currentMusic_.clear();
    }

    bool IsPlaying(std::string_view name) const override {
        if (!currentMusic_.empty() && currentMusic_ == name && Mix_PlayingMusic()) return true;
        for (int channel = 0; channel < kChannels; ++channel) {
            if (playing_[channel].name == name && Mix_Playing(channel)) return true;
        }
        return false;
    }

    void SetMusicChannel(bool on) override {
        musicOn_ = on;
        if (!on) StopMusic();
    }

    void SetAmbienceChannel(bool on) override {
        ambienceOn_ = on;
        if (on) return;
        for (int channel = 0; channel < kChannels; ++channel) {
            // A later effect on the same channel overwrites its entry, so this does not cut it
            // off. Halting a channel whose ambience has already ended changes nothing.
            if (playing_[channel].channel == SoundChannel::Ambience) Mix_HaltChannel(channel);
        }
    }

    std::string_view BackendName() const override { return "mixer"; }

private:
    struct Effect {
        Mix_Chunk* chunk = nullptr;  // null: unknown name or unreadable file
        SoundItem item;
    };
    struct Music {
        Mix_Music* music = nullptr;
        float volume = 1;
    };
    struct Playing {
        std::string name;
        SoundChannel channel = SoundChannel::Effects;
    };

    explicit MixerAudio(SoundResolver resolver) : resolver_(std::move(resolver)), playing_(kChannels) {}

    std::optional<SoundItem> Resolve(std::string_view name) {
        // Calling an empty std::function throws, so a player without a resolver treats each name
        // as unknown.
        std::optional<SoundItem> item = resolver_ ? resolver_(name) : std::nullopt;
        if (!item) log::Debug("no sound named " + std::string(name));
        return item;
    }

    // Loads on first use and keeps the result for the player's life, failures included, so a
    // missing sound is looked up and logged once. The returned reference survives later
    // insertions, because unordered_map does not move its elements when it grows.
    const Effect& FindEffect(std::string_view name) {
        const std::string key(name);
        if (auto it = effects_.find(key); it != effects_.end()) return it->second;
        Effect effect;
        if (auto item = Resolve(name)) {
            effect.item = *item;
            effect.chunk = Mix_LoadWAV(item->file.c_str());
            if (!effect.chunk)
                log::Warning("cannot read sound " + item->file.string() + ": " + Mix_GetError());
        }
        return effects_.emplace(key, std::move(effect)).first->second;
    }

    // Caches as FindEffect does, but keeps only the item's volume: its channel and loop flag have
    // no say for music.
    const Music& FindMusic(std::string_view name) {
        const std::string key(name);
        if (auto it = music_.find(key); it != music_.end()) return it->second;
        Music music;
        if (auto item = Resolve(name)) {
            music.volume = item->volume;
            music.music = Mix_LoadMUS(item->file.c_str());
            if (!music.music)
                log::Warning("cannot read music " + item->file.string() + ": " + Mix_GetError());
        }
        return music_.emplace(key, music).first->second;
    }

    static inline bool deviceOpen_ = false;  // SDL2_mixer drives one device per process
    SoundResolver resolver_;
    std::unordered_map<std::string, Effect> effects_;
    std::unordered_map<std::string, Music> music_;
    std::vector<Playing> playing_;  // by mixer channel: what was started there last
    std::string currentMusic_;
    bool musicOn_ = true, ambienceOn_ = true;
};

}  // namespace

std::unique_ptr<AudioPlayer> OpenAudio(SoundResolver resolver) {
    // The resolver is gone after this line even when opening fails; the silent player needs none.
    if (auto mixer = MixerAudio::Open(std::move(resolver))) return mixer;
    return CreateSilentAudio();
}

}  // namespace engine::audio
