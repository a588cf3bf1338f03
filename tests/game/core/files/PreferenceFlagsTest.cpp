/*
 * Checks on/off flags kept as integers in the shared preference table. One test writes raw values
 * to the table and reads them through PreferenceFlags; the other writes through PreferenceFlags
 * and looks at what the table holds.
 */
#include "game/core/files/PreferenceFlags.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/testing/EngineTest.h"
#include "support/FreshPreferences.h"

namespace {

using PreferenceFlagsTest = gametest::WithFreshPreferences<engine::testing::EngineTest>;

TEST_F(PreferenceFlagsTest, ReadsTreatOnlyANonZeroIntegerAsSet) {
    auto& table = engine::prefs::Shared();
    struct Case {
        const char* what;
        std::function<void()> store;
        // The last value is what GetBool gives with a default of true; it differs from set when
        // the key is missing.
        bool set, getBoolDefaultTrue;
    };
    // The default applies to a missing key alone: a stored text reads as false even when the
    // default is true.
    const Case cases[] = {
        {"missing", [] {}, false, true},
        {"0", [&] { table.SetInt("flag", 0); }, false, false},
        {"1", [&] { table.SetInt("flag", 1); }, true, true},
        {"-1", [&] { table.SetInt("flag", -1); }, true, true},
        {"a text", [&] { table.SetString("flag", "1"); }, false, false},
    };
    for (const Case& c : cases) {
        // Each case starts without the key, or the previous case's value would show through in
        // "missing".
        table.DeleteKey("flag");
        c.store();
        EXPECT_EQ(PreferenceFlags::Get("flag"), c.set) << c.what;
        EXPECT_EQ(PreferenceFlags::IsSet("flag"), c.set) << c.what;
        EXPECT_EQ(PreferenceFlags::Not("flag"), !c.set) << c.what;
        EXPECT_EQ(PreferenceFlags::GetBool("flag", true), c.getBoolDefaultTrue) << c.what;
    }
}

TEST_F(PreferenceFlagsTest, SettingStoresOneAndClearingDeletesTheKey) {
    auto& table = engine::prefs::Shared();
    PreferenceFlags::Set("flag", true);
    // The default of 99 tells a stored 1 from a key that was not written.
    EXPECT_EQ(table.GetInt("flag", 99), 1);
    PreferenceFlags::SetBool("flag", false);
    EXPECT_FALSE(table.HasKey("flag"));
    EXPECT_FALSE(PreferenceFlags::GetBool("flag", false));
}

}  // namespace
