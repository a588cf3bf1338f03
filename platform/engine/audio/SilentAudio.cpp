/*
 * Accepts each request and does nothing with it, so callers without a sound device need no null
 * checks; it holds no state, and several can exist side by side.
 */
#include "engine/audio/Audio.h"

namespace engine::audio {
namespace {

class SilentAudio final : public AudioPlayer {
public:
    void PlayEffect(std::string_view) override {}
    void PlayMusic(std::string_view) override {}
    void StopMusic() override {}
    bool IsPlaying(std::string_view) const override { return false; }
    void SetMusicChannel(bool) override {}
    void SetAmbienceChannel(bool) override {}
    std::string_view BackendName() const override { return "silent"; }
};

}  // namespace

std::unique_ptr<AudioPlayer> CreateSilentAudio() {
    return std::make_unique<SilentAudio>();
}

}  // namespace engine::audio
