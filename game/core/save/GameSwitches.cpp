// The player's four switches, kept in the preference table: 0 = on, -1 = off; a missing
// key reads as on and any other integer as off. Every write raises its event, also when
// the value stays the same.
#include "engine/prefs/Preferences.h"
#include "game/core/files/PreferenceFlags.h"
#include "game/core/hub/App.h"
#include "game/core/save/Game.h"

namespace {

bool ReadSwitch(std::string_view key) {
    return engine::prefs::Shared().GetInt(key, 0) == 0;
}

void WriteSwitch(std::string_view key, bool on) {
    engine::prefs::Shared().SetInt(key, on ? 0 : -1);
}

void WriteSwitch(std::string_view key, bool on, const engine::Event<bool>& changed) {
    WriteSwitch(key, on);
    changed.Raise(on);
}

}  // namespace

bool Game::Music() {
    return ReadSwitch("TAVO2_Sound_Music");
}
void Game::SetMusic(bool on) {
    WriteSwitch("TAVO2_Sound_Music", on, OnMusicChange);
}

bool Game::Fx() {
    return ReadSwitch("TAVO2_Sound_FX");
}
void Game::SetFx(bool on) {
    WriteSwitch("TAVO2_Sound_FX", on, OnFxChange);
}

bool Game::Notifications() {
    return ReadSwitch("TAVO2_Notifications");
}
void Game::SetNotifications(bool on) {
    WriteSwitch("TAVO2_Notifications", on, OnNotificationsChange);
}

bool Game::Haptic() {
    App::hapticEnabledCache = ReadSwitch("TAVO2_Sound_Haptic");
    return App::hapticEnabledCache;
}
void Game::SetHaptic(bool on) {
    WriteSwitch("TAVO2_Sound_Haptic", on);
    App::hapticEnabledCache = on;
}

bool Game::RateUsPopupSeen() {
    return PreferenceFlags::IsSet("TAVO2_Rate_Us_Popup_Seen");
}
void Game::SetRateUsPopupSeen(bool seen) {
    PreferenceFlags::Set("TAVO2_Rate_Us_Popup_Seen", seen);
}
