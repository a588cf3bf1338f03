#pragma once
// Audio: the game names sounds; a resolver it provides turns a name into a sound item (the
// file, its volume and channel, whether it loops). An AudioPlayer plays named effects and
// one named music piece at a time, which loops until it is stopped or replaced, and has
// two switches: the music channel and the ambience channel (looping background sounds the
// content marks as ambience). A channel switched off stops what plays on it and stays
// silent until switched on; effects already playing always run to their end.
// Backends: SDL2_mixer, silent (no audio device: headless, CI), and RecordingAudio.h for
// tests. Unknown names and unreadable files play nothing. Main thread only.
//
//   auto audio = audio::OpenAudio([&](std::string_view name) { return game.FindSound(name); });
//   audio->PlayMusic("Play_Music_Home");
//   audio->PlayEffect("Ui_Tap_Basic");
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace engine::audio {

enum class SoundChannel {
    Effects,
    Ambience,
};

struct SoundItem {
    std::filesystem::path file;                    // WAV, OGG, MP3 or anything SDL2_mixer reads
    float volume = 1;                              // 0 to 1
    SoundChannel channel = SoundChannel::Effects;  // for effects; music has its own
    bool loop = false;                             // for effects; music always loops
};

using SoundResolver = std::function<std::optional<SoundItem>(std::string_view name)>;

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    virtual void PlayEffect(std::string_view name) = 0;
    // From the start at the item's volume; replaces the piece that plays.
    virtual void PlayMusic(std::string_view name) = 0;
    virtual void StopMusic() = 0;
    // The named effect or music is audible now.
    virtual bool IsPlaying(std::string_view name) const = 0;

    virtual void SetMusicChannel(bool on) = 0;
    virtual void SetAmbienceChannel(bool on) = 0;

    virtual std::string_view BackendName() const = 0;  // "mixer", "silent" or "recording"
};

// SDL2_mixer on the default audio device; the silent backend when no device can be opened.
std::unique_ptr<AudioPlayer> OpenAudio(SoundResolver resolver);

// Plays nothing and reports nothing playing.
std::unique_ptr<AudioPlayer> CreateSilentAudio();

}  // namespace engine::audio
