#pragma once
// AudioManager: the one way the game plays sound. Named effects play once; named music
// is one piece at a time, and asking again for the current piece never restarts it.
// Both follow the player's switches (Game::Fx, Game::Music), read on first use and kept
// up to date through Game's switch events. Until the save game exists every request is
// dropped as if both switches were off, and the next call tries again. Without an audio
// controller requests are dropped too; the music's name is still remembered, so it
// starts when the player switches music on. Main thread only.
//   AudioManager::Play("Ui_Tap_Basic");
//   AudioManager::PlayMusic("Play_Music_Home");
#include <string>

class AudioManager {
public:
    AudioManager() = delete;

    static inline bool initialized = false;  // switches read, switch events subscribed
    static inline bool fx = false;           // copy of Game::Fx
    static inline bool music = false;        // copy of Game::Music
    static inline std::string lastMusic;     // the piece asked for last, also while music is off

    static void Initialize();
    static void Play(const std::string& name);
    static void PlayMusic(const std::string& name);

    // Game's switch events.
    static void OnFxChange(bool on);
    static void OnMusicChange(bool on);
};
