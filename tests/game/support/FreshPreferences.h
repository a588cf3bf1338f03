#pragma once
// Adds to a test fixture the shared preference table reopened in each test's own data
// folder (the engine fixture gives each test fresh folders, but the table stays open).
//   using SwitchesTest = gametest::WithFreshPreferences<GameTest>;
#include "engine/prefs/Preferences.h"

namespace gametest {

template <class Fixture>
class WithFreshPreferences : public Fixture {
protected:
    WithFreshPreferences() { engine::prefs::ResetShared(); }
    ~WithFreshPreferences() override { engine::prefs::ResetShared(); }
};

}  // namespace gametest
