// The audio facade: named effects and one music piece through the recording player,
// following the player's effects and music switches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GameTest.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/prefs/Preferences.h"
#include "engine/scenes/SceneManager.h"
#include "game/core/audio/AudioController.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/audio/PlaySound.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

namespace {

using Calls = std::vector<std::string>;

// Every name the game plays.
const std::vector<std::string> GameSounds = {"Ui_Tap_Basic",
                                             "Ui_Tap_Close",
                                             "Ui_Tap_Custom_Left",
                                             "Ui_Tap_Custom_Right",
                                             "Ui_Tap_Narrative",
                                             "Ui_Panel_In",
                                             "Ui_Panel_Out",
                                             "Affinity_One_Female",
                                             "Affinity_One_Male",
                                             "Affinity_Two_Female",
                                             "Affinity_Two_Male",
                                             "Affinity_Minus_One_Female",
                                             "Affinity_Minus_One_Male",
                                             "Affinity_Minus_Two_Female",
                                             "Affinity_Minus_Two_Male",
                                             "new_couple",
                                             "cabaner_presentation",
                                             "quest_done",
                                             "Open_Gift",
                                             "Open_Gift_Reward",
                                             "Play_Music_Home",
                                             "Play_Music_Story"};

class AudioManagerTest : public GameTest {
protected:
    // The preferences are cleared here and again in the destructor, so that a switch stored by one
    // test does not decide another.
    AudioManagerTest() {
        engine::prefs::ResetShared();
        // The factory hands the player over to its caller and keeps a plain pointer for looking at
        // the record. That pointer is null until LoadAudio has run. The resolver is ignored, as
        // recording a name needs no sound file.
        AudioController::SetPlayerFactory([this](engine::audio::SoundResolver) {
            auto player = std::make_unique<engine::audio::RecordingAudio>();
            recording = player.get();
            return player;
        });
    }
    ~AudioManagerTest() override { engine::prefs::ResetShared(); }

    // Puts the save game where App looks for it. Tests that leave this out run the facade without
    // one.
    Game& AddGame() {
        auto* game = engine::GameObject::Create("CoreInstance")->AddComponent<Game>();
        App::_game = game;
        return *game;
    }
    void LoadAudio() {
        App::LoadAudio();
        ASSERT_NE(recording, nullptr);
    }
    // Copies the record and then empties it, so each expectation sees just what happened since the
    // one before.
    Calls TakeCalls() {
        Calls calls = recording->Calls();
        recording->ClearCalls();
        return calls;
    }

    engine::audio::RecordingAudio* recording = nullptr;
};

}  // namespace

// Effects are played each time they are asked for, music by change of name: the second
// "Play_Music_Home" adds nothing, while "Play_Music_Story" does. No test step initialises the
// facade here; the first Play does it.
TEST_F(AudioManagerTest, PlaysNamedEffectsAndOneMusicPieceThatIsNeverRestarted) {
    AddGame();
    LoadAudio();
    AudioManager::Play("Ui_Tap_Basic");
    AudioManager::Play("Ui_Tap_Basic");
    AudioManager::PlayMusic("Play_Music_Home");
    AudioManager::PlayMusic("Play_Music_Home");
    EXPECT_EQ(TakeCalls(), (Calls{"effect Ui_Tap_Basic", "effect Ui_Tap_Basic", "music Play_Music_Home"}));

    recording->EndMusic();
    AudioManager::PlayMusic("Play_Music_Home");
    EXPECT_EQ(TakeCalls(), Calls{}) << "the same name is not restarted, even after it ended";
    AudioManager::PlayMusic("Play_Music_Story");
    EXPECT_EQ(TakeCalls(), Calls{"music Play_Music_Story"});
}

// While the switch is off PlayMusic starts nothing but still stores the name in lastMusic, and
// switching on starts the piece from there. Switching on a second time repeats the channel call
// but gives no second "music" entry.
TEST_F(AudioManagerTest, MusicAskedForWhileOffStartsWhenSwitchedOn) {
    Game& game = AddGame();
    LoadAudio();
    AudioManager::Initialize();
    game.SetMusic(false);
    AudioManager::PlayMusic("Play_Music_Story");
    EXPECT_EQ(TakeCalls(), Calls{"music channel off"});
    EXPECT_EQ(AudioManager::lastMusic, "Play_Music_Story");

    game.SetMusic(true);
    EXPECT_EQ(TakeCalls(), (Calls{"music channel on", "music Play_Music_Story"}));
    game.SetMusic(true);
    EXPECT_EQ(TakeCalls(), Calls{"music channel on"}) << "a playing piece goes on undisturbed";
}

// The effects switch works on the channel recorded as "ambience". The Play between the two
// switches leaves no trace, neither when asked for nor after switching on, unlike music, which is
// remembered.
TEST_F(AudioManagerTest, EffectsOffAreDroppedNotQueued) {
    Game& game = AddGame();
    LoadAudio();
    AudioManager::Initialize();
    game.SetFx(false);
    AudioManager::Play("Ui_Tap_Basic");
    game.SetFx(true);
    EXPECT_EQ(TakeCalls(), (Calls{"ambience channel off", "ambience channel on"}));
    AudioManager::Play("Ui_Tap_Basic");
    EXPECT_EQ(TakeCalls(), Calls{"effect Ui_Tap_Basic"});
}

TEST_F(AudioManagerTest, SwitchesAreReadFromThePreferencesOnFirstUse) {
    // Has to be stored before the first Play or PlayMusic, which read the switches. -1 reads as
    // off; the effects have no stored value here and count as on.
    engine::prefs::Shared().SetInt("TAVO2_Sound_Music", -1);
    AddGame();
    LoadAudio();
    AudioManager::PlayMusic("Play_Music_Home");
    AudioManager::Play("Ui_Tap_Basic");
    EXPECT_EQ(TakeCalls(), Calls{"effect Ui_Tap_Basic"});
    EXPECT_FALSE(AudioManager::music);
}

// Without a save game there are no switches to read, so initialized stays false and the next call
// tries again. After AddGame just the new effect is recorded: neither the earlier effect nor the
// earlier music is made up for.
TEST_F(AudioManagerTest, CallsBeforeTheSaveGameAreDroppedAndInitialisationIsRetried) {
    LoadAudio();
    AudioManager::Play("Ui_Tap_Basic");
    AudioManager::PlayMusic("Play_Music_Home");
    EXPECT_FALSE(AudioManager::initialized);
    EXPECT_EQ(TakeCalls(), Calls{});

    AddGame();
    AudioManager::Play("Ui_Tap_Basic");
    EXPECT_TRUE(AudioManager::initialized);
    EXPECT_EQ(TakeCalls(), Calls{"effect Ui_Tap_Basic"});
}

// The reverse of the case before: the save game is there but no player. The effect is lost, the
// music name is kept, and switching music on once a player exists starts it.
TEST_F(AudioManagerTest, WithoutAControllerTheMusicIsRememberedForLater) {
    Game& game = AddGame();
    AudioManager::Play("Ui_Tap_Basic");
    AudioManager::PlayMusic("Play_Music_Home");
    EXPECT_EQ(AudioManager::lastMusic, "Play_Music_Home");

    LoadAudio();
    game.SetMusic(true);
    EXPECT_EQ(TakeCalls(), (Calls{"music channel on", "music Play_Music_Home"}));
}

TEST_F(AudioManagerTest, TemplatesPlayTheirSoundThroughTheFacade) {
    AddGame();
    LoadAudio();
    auto* button = engine::GameObject::Create("Button")->AddComponent<PlaySound>();
    button->sound = "Open_Gift";
    // The method is found by its text name, so it must stay reachable under exactly this one.
    EXPECT_TRUE(button->CallMethod("PlaySoundEvent"));
    EXPECT_EQ(TakeCalls(), Calls{"effect Open_Gift"});
}

TEST_F(AudioManagerTest, TheControllerKnowsEveryGameSoundAndSurvivesSceneChanges) {
    LoadAudio();
    AudioController* controller = AudioController::Instance();
    ASSERT_NE(controller, nullptr);
    for (const std::string& name : GameSounds) {
        const auto item = controller->Resolve(name);
        ASSERT_TRUE(item.has_value()) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(item->file)) << name << ": " << item->file;
    }
    EXPECT_FALSE(controller->Resolve("nobody").has_value());
    // The name is listed this time, unlike "nobody", but its path climbs out of the resource root,
    // so it resolves to nothing as well.
    controller->sounds["escape"] = {"../outside.wav"};
    EXPECT_FALSE(controller->Resolve("escape").has_value()) << "files stay below the resource root";

    ASSERT_TRUE(engine.LoadScene("Placeholder"));
    EXPECT_EQ(AudioController::Instance(), controller);
}

TEST_F(AudioManagerTest, EveryBuiltInSoundDecodes) {
    LoadAudio();
    const AudioController& controller = *AudioController::Instance();
    // Sets SDL's driver variable before any device is opened and removes it on every way out of
    // the test, the early return of GTEST_SKIP included.
    struct DummyDevice {
        DummyDevice() { setenv("SDL_AUDIODRIVER", "dummy", 1); }
        ~DummyDevice() { unsetenv("SDL_AUDIODRIVER"); }
    } dummy;
    // A fresh device for every few sounds: the mixer has fewer channels than the game has effects.
    constexpr std::size_t perDevice = 8;
    // The 22 names go in rounds starting at 0, 8 and 16, of 8, 8 and 6 sounds; std::min cuts the
    // last one at 22 instead of 24. Each round's player is destroyed before the next is opened,
    // which frees its channels.
    for (std::size_t first = 0; first < GameSounds.size(); first += perDevice) {
        auto player = engine::audio::OpenAudio([&](std::string_view n) { return controller.Resolve(n); });
        if (player->BackendName() != "mixer") GTEST_SKIP() << "no SDL2_mixer device, not even the dummy one";
        for (std::size_t i = first; i < std::min(first + perDevice, GameSounds.size()); ++i) {
            const std::string& name = GameSounds[i];
            if (name.starts_with("Play_Music_")) {
                player->PlayMusic(name);
            } else {
                player->PlayEffect(name);
            }
            // Asked right after the start, before a short effect can run out or the second music
            // piece takes the place of the first.
            EXPECT_TRUE(player->IsPlaying(name)) << name;
        }
    }
}
