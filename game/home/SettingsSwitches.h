#pragma once
// SettingsSwitches: the sound, music, haptics and notification switches as the settings
// hub and the episode settings show them: a tag flips the stored switch and the popup's
// shown state (which then follows its own toggles), and each switch's "off" cross shows
// exactly while it is off. Turning sound effects on plays the tap; the notifications
// switch plays it always, so it is heard only while effects are on.
#include <string>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace SettingsSwitches {

struct Shown {
    bool fx = true;
    bool music = true;
    bool haptic = true;
    bool notifications = true;
};

Shown Read();  // the stored switches; all on without a save game
// The switch the (already compared) tag names flipped; false for any other tag, and for
// "notifications" when the popup has no such switch.
bool Toggle(const std::string& tag, Shown& shown, bool withNotifications);
void ShowCross(const engine::Ref<engine::GameObject>& cross, bool on);

}  // namespace SettingsSwitches
