#pragma once
// Test stand-in: records every call in order, as text ("effect Ui_Tap_Basic", "music
// Play_Music_Home", "stop music", "music channel off", "ambience channel on"), and models
// what would be audible the way the real backend does: music plays from PlayMusic until
// stopped, replaced, its channel is switched off or the test ends it; an effect plays until
// the test ends effects. A PlayMusic while the music channel is off is recorded, silent.
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine::audio {

class RecordingAudio final : public AudioPlayer {
public:
    void PlayEffect(std::string_view name) override;
    void PlayMusic(std::string_view name) override;
    void StopMusic() override;
    bool IsPlaying(std::string_view name) const override;
    void SetMusicChannel(bool on) override;
    void SetAmbienceChannel(bool on) override;
    std::string_view BackendName() const override { return "recording"; }

    const std::vector<std::string>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    void EndMusic() { musicPlaying_ = false; }  // the piece ran out by itself
    void EndEffects() { effects_.clear(); }

private:
    std::vector<std::string> calls_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicChannel_ = true;
    std::set<std::string, std::less<>> effects_;
};

}  // namespace engine::audio
