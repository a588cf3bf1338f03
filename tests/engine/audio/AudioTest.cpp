/*
 * Checks the audio players behind the common AudioPlayer interface: the recording one, the mixer
 * and the silent fallback. The recording player is driven directly and compared with its list of
 * calls. For the mixer, the fixture writes a silent sound file, maps names to sound items and
 * opens a player that looks names up through a callback. SDL_AUDIODRIVER has to be set before
 * OpenAudio, since it decides which device can be opened. Tests then play by name, switch channels
 * and ask IsPlaying.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudio.h"

namespace engine::audio {
namespace {

// Requests are recorded even while their channel is off; IsPlaying tells whether they could be
// heard. EndEffects and EndMusic stand for sounds running out by themselves, so they change
// IsPlaying but leave no entry in Calls.
TEST(RecordingAudio, RecordsCallsAndModelsWhatIsAudible) {
    RecordingAudio audio;
    audio.PlayMusic("Play_Music_Home");
    audio.PlayEffect("Ui_Tap_Basic");
    EXPECT_TRUE(audio.IsPlaying("Play_Music_Home"));
    EXPECT_TRUE(audio.IsPlaying("Ui_Tap_Basic"));
    audio.EndEffects();
    EXPECT_FALSE(audio.IsPlaying("Ui_Tap_Basic"));

    audio.SetMusicChannel(false);
    EXPECT_FALSE(audio.IsPlaying("Play_Music_Home"));
    audio.PlayMusic("Play_Music_Story");
    EXPECT_FALSE(audio.IsPlaying("Play_Music_Story")) << "the channel is off";
    audio.SetMusicChannel(true);
    audio.PlayMusic("Play_Music_Story");
    EXPECT_TRUE(audio.IsPlaying("Play_Music_Story"));
    audio.EndMusic();
    EXPECT_FALSE(audio.IsPlaying("Play_Music_Story"));
    audio.SetAmbienceChannel(false);
    audio.StopMusic();

    EXPECT_EQ(audio.Calls(),
              (std::vector<std::string>{"music Play_Music_Home", "effect Ui_Tap_Basic", "music channel off",
                                        "music Play_Music_Story", "music channel on",
                                        "music Play_Music_Story", "ambience channel off", "stop music"}));
}

// Five seconds of silence: long enough to be still playing when the test looks.
void WriteSilentWav(const std::filesystem::path& file) {
    // 22050 samples a second for 5 s make 110250 samples, or 220500 bytes at two bytes each.
    const std::uint32_t rate = 22050, samples = rate * 5, dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the bytes in the machine's own order, which agrees with the WAV format on
    // little-endian hosts.
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    out.write("RIFF", 4), u32(36 + dataBytes), out.write("WAVEfmt ", 8);
    // Format chunk of 16 bytes: PCM, one channel, the sample rate, bytes per second, bytes per
    // sample frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(dataBytes);
    const std::string zeros(dataBytes, '\0');
    out.write(zeros.data(), zeros.size());
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL's dummy driver opens without sound hardware, so the mixer can run on any build
        // machine.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // A folder per test name keeps tests that run at the same time from writing the same file.
        const auto folder = std::filesystem::path(::testing::TempDir()) / "audio" /
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::create_directories(folder);
        WriteSilentWav(folder / "silence.wav");
        // "broken" is a known name whose file is never written, unlike "nobody", which the tests
        // use for a name missing from the map.
        items = {{"tap", {folder / "silence.wav"}},
                 {"theme", {folder / "silence.wav", 0.5f}},
                 {"wind", {folder / "silence.wav", 1, SoundChannel::Ambience, true}},
                 {"broken", {folder / "missing.wav"}}};
        audio = OpenAudio([this](std::string_view name) -> std::optional<SoundItem> {
            if (auto it = items.find(std::string(name)); it != items.end()) return it->second;
            return std::nullopt;
        });
        ASSERT_EQ(audio->BackendName(), "mixer");
    }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

    // Declared before the player, so it is destroyed after it; the player's lookup callback reads
    // this map.
    std::map<std::string, SoundItem> items;
    std::unique_ptr<AudioPlayer> audio;
};

TEST_F(MixerAudioTest, PlaysNamedEffectsAndUnknownOrUnreadableNamesPlayNothing) {
    audio->PlayEffect("tap");
    EXPECT_TRUE(audio->IsPlaying("tap"));
    audio->PlayEffect("nobody");
    audio->PlayEffect("broken");
    EXPECT_FALSE(audio->IsPlaying("nobody"));
    EXPECT_FALSE(audio->IsPlaying("broken"));
    EXPECT_FALSE(audio->IsPlaying("theme"));
}

TEST_F(MixerAudioTest, OneMusicPieceAtATimeFollowingTheMusicChannel) {
    audio->PlayMusic("theme");
    EXPECT_TRUE(audio->IsPlaying("theme"));
    audio->PlayMusic("tap");
    EXPECT_FALSE(audio->IsPlaying("theme")) << "replaced";
    EXPECT_TRUE(audio->IsPlaying("tap"));
    // The old piece stops even though nothing can take its place.
    audio->PlayMusic("nobody");
    EXPECT_FALSE(audio->IsPlaying("tap")) << "an unknown piece still replaces the one that played";

    audio->PlayMusic("theme");
    audio->SetMusicChannel(false);
    EXPECT_FALSE(audio->IsPlaying("theme"));
    audio->PlayMusic("theme");
    EXPECT_FALSE(audio->IsPlaying("theme")) << "silent while the channel is off";
    audio->SetMusicChannel(true);
    audio->PlayMusic("theme");
    EXPECT_TRUE(audio->IsPlaying("theme"));
    audio->StopMusic();
    EXPECT_FALSE(audio->IsPlaying("theme"));
}

// "wind" belongs to the ambience channel and "tap" does not. Switching the channel off cuts the
// first, leaves the second running and mutes later requests for "wind" until it is on again.
TEST_F(MixerAudioTest, TheAmbienceChannelStopsAmbienceButLeavesEffectsToTheirEnd) {
    audio->PlayEffect("wind");
    audio->PlayEffect("tap");
    EXPECT_TRUE(audio->IsPlaying("wind"));
    audio->SetAmbienceChannel(false);
    EXPECT_FALSE(audio->IsPlaying("wind"));
    EXPECT_TRUE(audio->IsPlaying("tap"));
    audio->PlayEffect("wind");
    EXPECT_FALSE(audio->IsPlaying("wind"));
    audio->SetAmbienceChannel(true);
    audio->PlayEffect("wind");
    EXPECT_TRUE(audio->IsPlaying("wind"));
}

TEST_F(MixerAudioTest, ASecondPlayerWhileTheDeviceIsTakenIsSilent) {
    // The fixture's player is still open and holds the device, so this one gets the silent
    // backend.
    EXPECT_EQ(OpenAudio({})->BackendName(), "silent");
}

TEST(OpenAudio, FallsBackToSilentWhenNoDeviceOpens) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto audio = OpenAudio([](std::string_view) { return std::optional<SoundItem>(); });
    // The variable matters while the device is being opened. Clearing it before the checks keeps
    // it from reaching later tests.
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(audio->BackendName(), "silent");
    audio->PlayMusic("theme");
    audio->PlayEffect("tap");
    EXPECT_FALSE(audio->IsPlaying("theme"));
}

}  // namespace
}  // namespace engine::audio
