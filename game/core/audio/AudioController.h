#pragma once
// AudioController: the one object of a run that knows every sound by name and plays
// it. App::LoadAudio creates it once from the template "AudioController", whose
// "sounds" map names each sound's file (a path below the resource root), volume, and
// whether it loops on the ambience channel. It survives scene changes. AudioManager is
// the only caller: the game never plays sound past it.
//
// The player behind it comes from a factory: the sound device (the silent player when
// there is none) in the game, a silent player in tests unless a test installs its own,
// such as engine::audio::RecordingAudio.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/templates/Describe.h"

class AudioController : public engine::Component {
public:
    struct Sound {
        std::string file;       // below the resource root, "/"-separated
        float volume = 1;       // 0 to 1
        bool ambience = false;  // an effect on the ambience channel, which the effects switch follows
        bool loop = false;      // effects only; music always loops
        static void Describe(engine::Fields<Sound>& fields);
    };
    std::map<std::string, Sound> sounds;  // template field "sounds", by name

    using PlayerFactory =
        std::function<std::unique_ptr<engine::audio::AudioPlayer>(engine::audio::SoundResolver)>;
    static void SetPlayerFactory(PlayerFactory factory);  // for controllers created afterwards

    // The run's controller; none before App::LoadAudio.
    static AudioController* Instance();
    engine::audio::AudioPlayer& Player() { return *player; }

    // The sound item of a name; none for an unknown name or a file path that would leave
    // the resource root.
    std::optional<engine::audio::SoundItem> Resolve(std::string_view name) const;

    static void Describe(engine::ComponentType<AudioController>& type);

protected:
    void Awake() override;

private:
    std::unique_ptr<engine::audio::AudioPlayer> player;
};
