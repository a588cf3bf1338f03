/*
 * Reads the stored switches once into a Shown, after which Toggle flips that copy and writes the
 * result to the save. The copy, not the save, therefore decides the next state, and without a save
 * game the switches still flip on screen but nothing is kept.
 */
#include "game/home/SettingsSwitches.h"

#include "engine/core/GameObject.h"
#include "game/core/audio/AudioManager.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

namespace SettingsSwitches {

namespace {
constexpr const char* kTap = "Ui_Tap_Basic";
}

Shown Read() {
    Shown shown;
    if (::Game* game = App::Game()) {
        shown.fx = game->Fx();
        shown.music = game->Music();
        shown.haptic = game->Haptic();
        shown.notifications = game->Notifications();
    }
    return shown;
}

bool Toggle(const std::string& tag, Shown& shown, bool withNotifications) {
    ::Game* game = App::Game();
    if (tag == "fx") {
        shown.fx = !shown.fx;
        if (game) game->SetFx(shown.fx);
        // Played after SetFx, so effects are already on when the tap is asked for.
        if (shown.fx) AudioManager::Play(kTap);
    } else if (tag == "music") {
        shown.music = !shown.music;
        if (game) game->SetMusic(shown.music);
    } else if (tag == "haptic") {
        shown.haptic = !shown.haptic;
        if (game) game->SetHaptic(shown.haptic);
    } else if (tag == "notifications" && withNotifications) {
        shown.notifications = !shown.notifications;
        if (game) game->SetNotifications(shown.notifications);
        AudioManager::Play(kTap);
    } else {
        return false;
    }
    return true;
}

void ShowCross(const engine::Ref<engine::GameObject>& cross, bool on) {
    // Inverted because the cross marks "off": a switch that is on hides it.
    if (cross) cross->SetActive(!on);
}

}  // namespace SettingsSwitches
