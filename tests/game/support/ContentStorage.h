#pragma once
// Points both content storages (the shipped and the development one) at one address, on
// top of the shipped settings.
#include <string>

#include "game/core/settings/Settings.h"

namespace gametest {

inline void UseContentStorage(const std::string& address) {
    Settings settings;
    settings.contentStorage = settings.contentStorageDevelopment = address;
    Settings::Replace(settings);
}

}  // namespace gametest
