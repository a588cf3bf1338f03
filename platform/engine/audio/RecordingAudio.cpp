/*
 * Each command first appends its text to the call list, then updates a small model of what is
 * audible, which IsPlaying reads without logging. No name is resolved, so unknown names count as
 * playing too.
 */
#include "engine/audio/RecordingAudio.h"

namespace engine::audio {

void RecordingAudio::PlayEffect(std::string_view name) {
    calls_.push_back("effect " + std::string(name));
    effects_.emplace(name);
}

void RecordingAudio::PlayMusic(std::string_view name) {
    calls_.push_back("music " + std::string(name));
    music_ = name;
    // Switching the channel on later does not revive this piece; it takes another PlayMusic.
    musicPlaying_ = musicChannel_;
}

void RecordingAudio::StopMusic() {
    calls_.push_back("stop music");
    musicPlaying_ = false;
}

bool RecordingAudio::IsPlaying(std::string_view name) const {
    return (musicPlaying_ && music_ == name) || effects_.contains(name);
}

void RecordingAudio::SetMusicChannel(bool on) {
    calls_.push_back(on ? "music channel on" : "music channel off");
    musicChannel_ = on;
    if (!on) musicPlaying_ = false;
}

void RecordingAudio::SetAmbienceChannel(bool on) {
    calls_.push_back(on ? "ambience channel on" : "ambience channel off");
}

}  // namespace engine::audio
