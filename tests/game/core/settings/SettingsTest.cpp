/*
 * Checks how the settings are put together from built-in defaults, a JSON file and environment
 * variables, and how the current set is swapped in tests. Load receives both outer sources as
 * arguments, so the tests pass a file in their own folder and a map in place of the real
 * environment. A default-constructed Settings gives the values to compare with where an entry was
 * absent or refused.
 */
#include "game/core/settings/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <map>

#include "engine/core/TestReset.h"
#include "engine/testing/EngineTest.h"
#include "support/CapturedLog.h"

namespace {

class SettingsTest : public engine::testing::EngineTest {
protected:
    // Opening the stream truncates the file, so the cases of a loop can reuse one name without
    // traces of the previous text.
    std::filesystem::path WriteFile(const std::string& text) {
        const auto file = engine.Folder() / "settings.json";
        std::ofstream(file) << text;
        return file;
    }
    static Settings::Sources From(std::optional<std::filesystem::path> file,
                                  std::map<std::string, std::string> environment = {}) {
        // The lambda keeps its own copy of the map, because the pointer it returns points into a
        // string of that map and must outlive this call. An unknown name gives null, as getenv
        // does.
        return {std::move(file), [environment](const char* name) -> const char* {
                    const auto it = environment.find(name);
                    return it == environment.end() ? nullptr : it->second.c_str();
                }};
    }
};

bool AllOf(const std::string& text, int (*test)(int)) {
    // The character is taken as unsigned because the ctype functions are undefined for negative
    // values other than EOF.
    return std::all_of(text.begin(), text.end(), [test](unsigned char c) { return test(c) != 0; });
}

TEST_F(SettingsTest, ShippedSecretsHaveTheFormsTheFileFormatsNeed) {
    const Settings shipped;
    EXPECT_EQ(shipped.savePassPhrase.size(), 32u);
    EXPECT_TRUE(AllOf(shipped.savePassPhrase, isalnum));
    EXPECT_EQ(shipped.scriptKey.size(), 32u);
    EXPECT_EQ(shipped.scriptIv.size(), 16u);
    EXPECT_TRUE(AllOf(shipped.scriptIv, [](int c) { return (islower(c) || isdigit(c)) ? 1 : 0; }));
    EXPECT_EQ(shipped.timeService, Settings::StandInTimeService);
}

TEST_F(SettingsTest, EnvironmentOverridesTheFileWhichOverridesTheDefaults) {
    const auto file =
        WriteFile(R"({"timeService": "https://file.example", "nameFilter": "https://names.example"})");
    // One setting per layer: timeService is in both sources and takes the environment's value,
    // nameFilter is in the file alone, and versionCheck is in neither and keeps its default.
    const Settings loaded = Settings::Load(From(file, {{"MARIVANE_TIME_SERVICE", "https://env.example"}}));
    EXPECT_EQ(loaded.timeService, "https://env.example");
    EXPECT_EQ(loaded.nameFilter, "https://names.example");
    EXPECT_EQ(loaded.versionCheck, Settings().versionCheck);
}

TEST_F(SettingsTest, BadEntriesAreSkippedAndNoValueIsEverLogged) {
    const std::string secret = "Zq0Zq0Zq0Zq0Zq0Zq0Zq0Zq0Zq0Zq0Zq";
    struct Case {
        const char* file;
        bool phraseTaken;
    };
    // In turn: an unknown name beside a good entry, values of the wrong type, a root that is no
    // object, and text that does not parse. Just the first yields a phrase; the bad neighbour does
    // not cost the good entry its place.
    const Case cases[] = {
        {R"({"savePassPhrase": "SECRET", "noSuchSetting": "SECRET"})", true},
        {R"({"savePassPhrase": 12, "scriptKey": ["SECRET"]})", false},
        {R"(["SECRET"])", false},
        {"not json SECRET", false},
    };
    for (const Case& c : cases) {
        std::string text = c.file;
        // Replaces each marker until none is found. The loop ends because the inserted text does
        // not contain the marker itself.
        for (std::size_t at; (at = text.find("SECRET")) != std::string::npos;) text.replace(at, 6, secret);
        // Capture starts before the load, so whatever Load logs about the bad entries is searched
        // for the value.
        gametest::CapturedLog log;
        const Settings loaded = Settings::Load(From(WriteFile(text)));
        EXPECT_EQ(loaded.savePassPhrase == secret, c.phraseTaken) << c.file;
        EXPECT_EQ(loaded.scriptKey, Settings().scriptKey) << c.file;
        EXPECT_EQ(log.All().find(secret), std::string::npos) << log.All();
    }
}

TEST_F(SettingsTest, AMissingFileLeavesTheDefaultsSilently) {
    gametest::CapturedLog log;
    const Settings loaded = Settings::Load(From(engine.Folder() / "absent.json"));
    EXPECT_EQ(loaded.contentStorage, Settings().contentStorage);
    // Having no file is a normal state, so not even a notice is logged.
    EXPECT_EQ(log.All(), "");
}

TEST_F(SettingsTest, ReplacedValuesLastUntilTheTestReset) {
    Settings changed;
    changed.timeService = "https://fake.example";
    Settings::Replace(changed);
    EXPECT_EQ(Settings::Current().timeService, "https://fake.example");
    // Runs the registered resets by hand, which shows that a replaced set does not reach the next
    // test.
    engine::TestReset::RunAll();
    EXPECT_NE(Settings::Current().timeService, "https://fake.example");
}

}  // namespace
