/*
 * Reads and writes flags straight in the shared preference table and keeps no copy, so a change
 * shows at the next read.
 */
#include "game/core/files/PreferenceFlags.h"

#include "engine/prefs/Preferences.h"

bool PreferenceFlags::IsSet(std::string_view key) {
    return engine::prefs::Shared().GetInt(key, 0) != 0;
}

bool PreferenceFlags::GetBool(std::string_view key, bool defaultValue) {
    auto& table = engine::prefs::Shared();
    // A flag cleared by Set has no key left, so it reads as defaultValue here.
    return table.HasKey(key) ? table.GetInt(key, 0) != 0 : defaultValue;
}

void PreferenceFlags::Set(std::string_view key, bool value) {
    auto& table = engine::prefs::Shared();
    if (value) {
        table.SetInt(key, 1);
    } else {
        table.DeleteKey(key);
    }
}
