#pragma once
// The engine fixture with the shared preference table reopened in each test's own data
// folder (the table stays open across tests otherwise).
#include "engine/prefs/Preferences.h"
#include "engine/testing/EngineTest.h"

namespace gametest {

class FreshPreferencesTest : public engine::testing::EngineTest {
protected:
    FreshPreferencesTest() { engine::prefs::ResetShared(); }
    ~FreshPreferencesTest() override { engine::prefs::ResetShared(); }
};

}  // namespace gametest
