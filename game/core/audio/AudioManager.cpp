/*
 * Filters sound requests through local copies of the player's two switches before they reach the
 * controller's player. The first request reads the switches and subscribes to their events, which
 * keep the copies current from then on. The last music name links PlayMusic and OnMusicChange: one
 * records it, the other starts it when music comes on.
 */
#include "game/core/audio/AudioManager.h"

#include "engine/core/TestReset.h"
#include "game/core/audio/AudioController.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

namespace {

engine::SubscriptionToken fxSubscription = 0;
engine::SubscriptionToken musicSubscription = 0;

engine::TestReset reset{[] {
    Game::OnFxChange.Unsubscribe(fxSubscription);
    Game::OnMusicChange.Unsubscribe(musicSubscription);
    // With the flags cleared as well, the next request reads the switches and subscribes afresh.
    fxSubscription = musicSubscription = 0;
    AudioManager::initialized = AudioManager::fx = AudioManager::music = false;
    AudioManager::lastMusic.clear();
}};

}  // namespace

void AudioManager::Initialize() {
    ::Game* game = App::Game();
    if (initialized || !game) return;  // the switch events are subscribed once
    fx = game->Fx();
    fxSubscription = Game::OnFxChange.Subscribe(OnFxChange);
    music = game->Music();
    musicSubscription = Game::OnMusicChange.Subscribe(OnMusicChange);
    initialized = true;
}

void AudioManager::Play(const std::string& name) {
    if (!initialized) Initialize();
    AudioController* controller = AudioController::Instance();
    if (!fx || !controller) return;
    controller->Player().PlayEffect(name);
}

void AudioManager::PlayMusic(const std::string& name) {
    if (!initialized) Initialize();
    if (name == lastMusic) return;
    // Recorded before the switch is checked. With music off, PlayMusic("Play_Music_Home") only
    // stores the name, and OnMusicChange(true) later starts it.
    lastMusic = name;
    AudioController* controller = AudioController::Instance();
    if (!music || !controller) return;
    controller->Player().PlayMusic(name);
}

void AudioManager::OnMusicChange(bool on) {
    // The copy is updated even without a controller, so later requests still follow the switch.
    music = on;
    AudioController* controller = AudioController::Instance();
    if (!controller) return;
    controller->Player().SetMusicChannel(on);
    // A piece that is already playing is left alone rather than started again.
    if (on && !lastMusic.empty() && !controller->Player().IsPlaying(lastMusic)) {
        controller->Player().PlayMusic(lastMusic);
    }
}

void AudioManager::OnFxChange(bool on) {
    fx = on;
    if (AudioController* controller = AudioController::Instance())
        controller->Player().SetAmbienceChannel(on);
}
